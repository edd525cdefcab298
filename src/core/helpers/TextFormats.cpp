/*
 * Turns counts and durations in seconds into short display text. Numbers are handled as decimal
 * strings, either cut down to one decimal with a K, M or B suffix or grouped in threes;
 * FormatNumberAddChar picks between the two by its max. Durations are split by integer division,
 * with zero units mostly left out.
 */
#include "core/helpers/TextFormats.h"

#include <fmt/format.h>

namespace {

// The decimal digits of |m| grouped by three from the right and joined with wedge, sign kept in front.
std::string GroupDigits(int64_t m, std::string_view wedge) {
    // Working on the text rather than negating m keeps the smallest int64_t valid, as its absolute
    // value has no int64_t form.
    std::string digits = std::to_string(m);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    // The leading group takes the leftover digits: 1234567 has 7, so "1" comes first, then "234"
    // and "567". With no leftover it is a full three, which prevents a separator in front.
    size_t first = digits.size() % 3;
    if (first == 0)
        first = 3;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out.append(wedge);
        out.append(digits, i, 3);
    }
    return sign + out;
}

} // namespace

std::string TextFormats::FormatNumberShorter(int64_t m) {
    std::string s = std::to_string(m);
    size_t k;
    const char* suffix;
    if (s.size() >= 10) {
        k = 9;
        suffix = "B";
    } else if (s.size() >= 7) {
        k = 6;
        suffix = "M";
    } else if (s.size() >= 4) {
        k = 3;
        suffix = "K";
    } else {
        return s;
    }
    std::string head = s.substr(0, s.size() - k);
    head += '.';
    // Only the first digit after the point is kept, so the value is cut, not rounded: 1990 reads
    // 1.9K. The point also stops the zero stripping below from reaching the whole part, so 10000
    // reads 10K.
    head += s[s.size() - k];
    // Drop trailing zeros of the one decimal, then a bare point: 1.0K reads 1K.
    while (head.back() == '0')
        head.pop_back();
    if (head.back() == '.')
        head.pop_back();
    return head + suffix;
}

std::string TextFormats::FormatNumberAddChar(int64_t m, std::string_view wedge, int64_t max) {
    // A value equal to max is still written in full; only larger ones are shortened.
    if (m > max)
        return FormatNumberShorter(m);
    return GroupDigits(m, wedge);
}

// Shows at most the two largest units and drops the rest: 3725 gives "1h 2m", without its 5
// seconds.
std::string TextFormats::FormatTime(int64_t t) {
    if (t >= 86400) {
        int64_t hours = t % 86400 / 3600;
        std::string out = fmt::format("{}d ", t / 86400);
        if (hours != 0)
            out += fmt::format("{}h", hours);
        return out;
    }
    if (t >= 3600) {
        int64_t minutes = t % 3600 / 60;
        if (minutes == 0)
            return fmt::format("{}h", t / 3600);
        return fmt::format("{}h {}m", t / 3600, minutes);
    }
    if (t >= 60) {
        int64_t seconds = t % 60;
        if (seconds == 0)
            return fmt::format("{}m", t / 60);
        return fmt::format("{}m {}s", t / 60, seconds);
    }
    return fmt::format("{}s", t);
}

// Keeps every unit that isn't zero, so 90061 gives "1d 1h 1m 1s". A duration of 0 gives an empty
// string, where FormatTime gives "0s".
std::string TextFormats::FormatTimeLong(int64_t t) {
    int64_t days = t / 86400;
    int64_t hours = t % 86400 / 3600;
    int64_t minutes = t % 3600 / 60;
    int64_t seconds = t % 60;
    std::string out;
    if (days != 0)
        out += fmt::format("{}d ", days);
    if (hours != 0)
        out += fmt::format("{}h ", hours);
    if (minutes != 0)
        out += fmt::format("{}m ", minutes);
    if (seconds != 0)
        out += fmt::format("{}s", seconds);
    return out;
}
