/*
 * Turns the program's arguments into a CommandLine and words the message for an argument it
 * refuses. ParseCommandLine walks the arguments once, with a branch for each option, and stops at
 * the first fault; options read before it stay written in the struct. CheckLevelOption is a second
 * step, run on the parsed result, because it needs the level table.
 */
#include "app/CommandLine.h"

#include "data/content/SaveLoad.h"

#include "engine/formats/ParseNumber.h"

#include <cstring>
#include <string_view>

namespace {
// Writes out only when the text parses, so a field keeps its default after a failed parse.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    auto value = engine::ParseNumber<T>(text);
    if (value)
        out = *value;
    return value.has_value();
}
} // namespace

const char* CommandLineUsage() {
    return "usage: starlane [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed N] "
           "[--window WxH] [--scene NAME] [--level N]\n";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves the loop's own index on, so a value is not read again as an option. The next word
        // is taken whatever it looks like: "--scene --headless" names a scene "--headless".
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on from here, so a bad option after --help still fails the call.
            out.help = true;
        } else if (arg == "--frames") {
            // A negative count is refused, so the default of -1 is reached only by leaving the
            // option out.
            if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0) {
                // A missing value has already put its own message in error, and that one is kept;
                // error must therefore come in empty.
                error = error.empty() ? "--frames needs a whole number" : error;
                return false;
            }
        } else if (arg == "--seed") {
            // ParseNumber takes its type from its target, and out.seed is an optional, so a plain
            // number is filled first.
            uint32_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) {
                error = error.empty() ? "--seed needs a whole number" : error;
                return false;
            }
            out.seed = seed;
        } else if (arg == "--screenshot") {
            if (!value(v))
                return false;
            // An empty file name would be no screenshot, and a run asked for one would end as if written.
            if (v.empty()) {
                error = "--screenshot needs a file";
                return false;
            }
            out.screenshot = v;
        } else if (arg == "--scene") {
            if (!value(v))
                return false;
            out.scene = v;
        } else if (arg == "--level") {
            int level = 0;
            if (!value(v) || !ParseNumber(v, level)) {
                error = error.empty() ? "--level needs a whole number" : error;
                return false;
            }
            out.level = level;
        } else if (arg == "--data-dir") {
            if (!value(v))
                return false;
            // An empty folder name would quietly mean the default folder, the player's own data.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = v;
        } else if (arg == "--window") {
            if (!value(v))
                return false;
            size_t x = v.find('x');
            // "450x800" splits at index 3 into "450" and "800". The test for npos comes first, so
            // text without an x is refused before it is cut.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), out.window.x) ||
                !ParseNumber(v.substr(x + 1), out.window.y) || out.window.x <= 0 || out.window.y <= 0) {
                error = "--window needs WIDTHxHEIGHT";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

bool CheckLevelOption(const CommandLine& options, std::string& error) {
    // Without --level the test ends at once and the table is not loaded.
    if (!options.level || SaveLoad::LoadLevel().ContainsKey(*options.level))
        return true;
    error = "--level " + std::to_string(*options.level) + ": there is no such level";
    return false;
}
