#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers and durations as the screens write them. Static answers these under its own name.
struct TextFormats {
    // Texts for the screens.
    static std::string FormatNumberShorter(int64_t m);
    static std::string FormatNumberAddChar(int64_t m, std::string_view wedge, int64_t max);
    static std::string FormatTime(int64_t t);
    static std::string FormatTimeLong(int64_t t);
};
