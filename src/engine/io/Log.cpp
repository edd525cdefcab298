/*
 * Hands a message to the installed sink and stops there, or, while the sink is empty, prints it to
 * stderr.
 */
#include "engine/io/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool quietInfo = false;
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && quietInfo)
        return;
    // Indexed by the level's number, so the order must follow LogLevel and a new level needs an
    // entry here.
    static constexpr const char* prefixes[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void Log::SetQuiet(bool quiet) {
    quietInfo = quiet;
}

} // namespace engine
