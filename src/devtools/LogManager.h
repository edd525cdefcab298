#pragma once

#include "engine/io/Log.h"

#include <string_view>

// A log switch that was turned off for good: it writes nothing.
class LogManager {
public:
    static void Log(std::string_view, engine::LogLevel) {}
};
