#include "engine/loop/Time.h"

#include <algorithm>

namespace engine {

float Time::unscaledDeltaTime() {
    return state().inFixedStep ? kFixedDeltaTime : state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return kFixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return state().inFixedStep ? state().fixedTime : state().time;
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return state().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state().realtime);
}
double Time::realtimeAsDouble() {
    return state().realtime;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    state().timeScale = std::max(0.f, scale);
}
int64_t Time::frameCount() {
    return state().frameCount;
}
float Time::maximumDeltaTime() {
    return kMaximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return state().inFixedStep;
}

} // namespace engine
