#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

// The number a whole text spells, or nothing: an empty text, trailing characters or a value out
// of range all give nothing, so callers can keep their own default.
template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace engine
