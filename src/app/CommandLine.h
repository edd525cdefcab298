#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    bool help = false;
    int64_t frames = -1; // run until closed
    std::string screenshot;
    std::string dataDir;
    std::string scene;        // empty: the game's first scene
    std::optional<int> level; // the campaign level a level scene plays
    std::optional<uint32_t> seed;
    engine::Vector2Int window{450, 800};
};

// False with a message for an unknown option or a bad value.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);
// Once the assets can be read: false with a message when --level names no level of the level table,
// which makes it a bad command line rather than a fault of the content.
bool CheckLevelOption(const CommandLine& options, std::string& error);
const char* CommandLineUsage();
