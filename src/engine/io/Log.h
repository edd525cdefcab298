#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's console. Tests can install a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void SetSink(Sink sink);   // an empty sink restores stderr
    static void SetQuiet(bool quiet); // drops Info lines on the default sink

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
};

} // namespace engine
