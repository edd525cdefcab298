#pragma once

#include <cstdint>

namespace engine {

// Frame time, as the frame loop sets it. Game time stands still at time scale 0; unscaled and real
// time go on. Inside a fixed step, deltaTime is the fixed step and time is the fixed-step clock.
class Time {
public:
    static float deltaTime() { return state_.inFixedStep ? kFixedDeltaTime : state_.deltaTime; }
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);
    static int64_t frameCount();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

private:
    friend class Application;
    struct State {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    // Read by every mover every frame: kept where a call need not go to reach it.
    static State state_;
};

inline Time::State Time::state_;

} // namespace engine
