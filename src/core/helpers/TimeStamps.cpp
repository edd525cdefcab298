#include "core/helpers/TimeStamps.h"

#include "engine/loop/WallClock.h"

#include <cmath>
#include <ctime>

namespace {

// The local clock's offset from UTC at a UTC moment, from the time zone rules (TZ), so a daylight
// saving change shifts the stamps the way the device's clock does.
int64_t LocalOffsetSeconds(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int64_t TimeStamps::CurrentTimeInSecond() {
    int64_t utc = engine::WallClock::NowUtcSeconds();
    return utc + LocalOffsetSeconds(utc);
}

int64_t TimeStamps::CurrentTimeInMilisec() {
    int64_t utcMs = engine::WallClock::NowUtcMilliseconds();
    return utcMs + LocalOffsetSeconds(FloorDiv(utcMs, 1000)) * 1000;
}

int64_t TimeStamps::LocalMidnightInSecond(int64_t localSeconds) {
    return FloorDiv(localSeconds, 86400) * 86400;
}

std::chrono::sys_time<std::chrono::milliseconds> TimeStamps::Seconds2Date(double seconds) {
    auto ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms));
}
