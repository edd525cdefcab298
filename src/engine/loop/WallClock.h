#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The device's calendar clock, in whole seconds since 1970-01-01 UTC. Tests pin it to a moment.
class WallClock {
public:
    static int64_t NowUtcSeconds();
    // The same clock in whole milliseconds; a pinned clock reads as its whole second.
    static int64_t NowUtcMilliseconds();
    static void SetOverride(std::optional<int64_t> utcSeconds);
    // Moves a pinned clock forward; no effect on the real clock.
    static void Advance(int64_t seconds);
};

} // namespace engine
