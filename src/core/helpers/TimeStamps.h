#pragma once

#include <chrono>
#include <cstdint>

// The game's clock: local time stamps, as the device shows them, counted from 1970. Static answers these
// under its own name.
struct TimeStamps {
    // Time stamps: whole seconds (milliseconds) from 1970-01-01 00:00 to the device's local clock,
    // that is the local date and time counted as if it were UTC. Daily resets compare against these.
    static int64_t CurrentTimeInSecond();
    static int64_t CurrentTimeInMilisec();
    static int64_t CurrentTimeInMilliSec() { return CurrentTimeInMilisec(); }
    // The local midnight that starts the day of a local time stamp (today's by default).
    static int64_t LocalMidnightInSecond(int64_t localSeconds);
    static int64_t LocalMidnightInSecond() { return LocalMidnightInSecond(CurrentTimeInSecond()); }
    // 1970-01-01 00:00 plus seconds, rounded to the millisecond, with no time zone attached.
    static std::chrono::sys_time<std::chrono::milliseconds> Seconds2Date(double seconds);
};
