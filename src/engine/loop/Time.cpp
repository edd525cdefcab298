/*
 * Reads out the one clock state that the rest of the engine shares; the only value set here is the
 * time scale. Inside a fixed step the game clock and both deltas switch to their fixed-step
 * values, while the unscaled and real clocks read the same in either mode.
 */
#include "engine/loop/Time.h"

#include <algorithm>

namespace engine {

float Time::unscaledDeltaTime() {
    return state_.inFixedStep ? kFixedDeltaTime : state_.unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return kFixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return state_.inFixedStep ? state_.fixedTime : state_.time;
}
float Time::unscaledTime() {
    return static_cast<float>(state_.unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return state_.unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state_.realtime);
}
double Time::realtimeAsDouble() {
    return state_.realtime;
}
float Time::timeScale() {
    return state_.timeScale;
}
// A negative scale is stored as 0, so game time can stand still but not run backwards.
void Time::setTimeScale(float scale) {
    state_.timeScale = std::max(0.f, scale);
}
int64_t Time::frameCount() {
    return state_.frameCount;
}
float Time::maximumDeltaTime() {
    return kMaximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return state_.inFixedStep;
}

} // namespace engine
