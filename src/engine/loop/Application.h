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
    // Quit() was called, or SIGINT or SIGTERM arrived since QuitOnSignals.
    static bool quitRequested();
    static void ClearQuit();
    // From now on SIGINT and SIGTERM ask the loop to quit at the next frame, so that the game leaves
    // as from the window's close button and saves. A second signal ends the program at once.
    static void QuitOnSignals();

    // Notices to every live component.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    // Leaving the game takes the window's focus first, as a phone app goes to the background before
    // it ends: the focus-loss saves run, then the quit saves. True when every one of them was written.
    static bool Leave();
    // A component whose save fails while the game is left says so, and Leave returns false.
    static void ReportSaveFailure();

    // Forgets time, routines and objects (between tests).
    static void Reset();
};

} // namespace engine
