/*
 * Answers from the pinned moment while one is set and from the system clock otherwise. Both
 * readings look at the same variable, so they change over together.
 */
#include "engine/loop/WallClock.h"

#include <chrono>

namespace engine {

namespace {
std::optional<int64_t> pinned;
}

int64_t WallClock::NowUtcSeconds() {
    if (pinned)
        return *pinned;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowUtcMilliseconds() {
    if (pinned)
        return *pinned * 1000;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An empty optional takes the pin away and goes back to the system clock.
void WallClock::SetOverride(std::optional<int64_t> utcSeconds) {
    pinned = utcSeconds;
}

void WallClock::Advance(int64_t seconds) {
    if (pinned)
        *pinned += seconds;
}

} // namespace engine
