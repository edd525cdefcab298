#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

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

// Whether a float converts to the whole-number type T (cutting off any fraction). Beyond T's range, or
// for NaN, the conversion has no defined value, so a reader of outside numbers asks this first.
template <typename T> bool FitsInteger(double value) {
    static_assert(std::is_integral_v<T>);
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    return std::is_signed_v<T> ? value >= -limit && value < limit : value > -1.0 && value < limit;
}

} // namespace engine
