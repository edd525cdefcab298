#pragma once

#include <functional>
#include <vector>

namespace engine {

// The stages of one frame where engine systems hook in.
enum class FramePhase {
    Input,       // before anything else: pointer and key events, network replies
    Physics,     // after each fixed step's FixedUpdate: collision and trigger callbacks
    AfterUpdate, // after Update and the routines: tweens
    Draw,        // after LateUpdate
};

// The main loop. One frame, in order: input; zero or more fixed steps of 0.02 s (each: FixedUpdate,
// physics, routines waiting for the fixed step); Update; routines and delayed calls; tweens;
// LateUpdate; drawing; end-of-frame routines; deferred destroys; scene switches.
class Application {
public:
    static void AddHook(FramePhase phase, std::function<void()> hook);

    // Advances the game by one frame that took `realSeconds` of real time (clamped for game time).
    static void Step(double realSeconds);

    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    static void Quit();
    static bool quitRequested();
    static void ClearQuit();

    // Notices to every live component.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    // Forgets time, routines and objects (between tests).
    static void Reset();
};

} // namespace engine
