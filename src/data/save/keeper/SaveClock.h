#pragma once

#include "core/Static.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Time as the save documents hold it: 32-bit local seconds.
namespace keeper {

constexpr int kDay = 86400;
constexpr int kWeek = 604800;

inline int Now() {
    return static_cast<int>(Static::CurrentTimeInSecond());
}
inline int TodayMidnight() {
    return static_cast<int>(Static::LocalMidnightInSecond());
}

// A stored moment is 32 bits from a file, so it may hold anything: one before 1970 is taken as never
// set (0, what a new save holds). Differences are taken in 64 bits, where they cannot wrap.
inline int Moment(int stored) {
    return std::max(stored, 0);
}
inline int64_t SecondsSince(int stored) {
    return int64_t{Now()} - Moment(stored);
}
// To an expiry time, which may be negative on purpose (-1: never ends).
inline int64_t SecondsUntil(int stored) {
    return int64_t{stored} - Now();
}
inline int ToInt(int64_t seconds) {
    return static_cast<int>(
        std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace keeper
