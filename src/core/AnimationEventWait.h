#pragma once

#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

// A routine that needs an animation event to go on (a clip that fires the shot) must not trust the
// clip to raise it: the clip may lack the event, or be cut short by another state. So the wait gives
// up after the clip's length plus a margin, logs once, and goes on as if the event had come. The
// event's action runs exactly once per arming: from the event or from the time-out, whichever is
// first; a late event finds nothing armed and does nothing.
//
// Owned by the component whose routine waits; the wait routine must run on that same component, so
// it is stopped before the gate goes away. Stopping the wait disarms the gate.
class AnimationEventWait {
public:
    // Added to the clip's length, for frame steps and a transition into the clip.
    static constexpr float kMargin = 0.5f;

    explicit AnimationEventWait(std::string eventName) : eventName_(std::move(eventName)) {}

    // Opens a wait: the next Raise, or the time-out, runs onEvent once.
    void Arm(std::function<void()> onEvent);
    // The relay's handler: true when it ran the armed action, false for an event no one waits for.
    bool Raise();
    bool waiting() const { return waiting_; }
    // Ends when the event came; after timeout seconds of game time it logs (once per gate) and runs
    // the action itself.
    engine::Routine Wait(float timeout);

    // The time-out for a wait on a clip: its length (the clip in that slot of the animator) plus the
    // margin; just the margin when the animator has no such clip.
    static float TimeoutFor(const engine::Animator* animator, std::string_view slot);

private:
    std::string eventName_;
    std::function<void()> onEvent_;
    bool waiting_ = false;
    bool logged_ = false;
    // Counts armings, so a wait that ends late never disarms a newer one.
    uint64_t arming_ = 0;
};
