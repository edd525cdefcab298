#include "core/AnimationEventWait.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Animator.h"

void AnimationEventWait::Arm(std::function<void()> onEvent) {
    onEvent_ = std::move(onEvent);
    waiting_ = true;
    ++arming_;
}

bool AnimationEventWait::Raise() {
    if (!waiting_)
        return false;
    waiting_ = false;
    // Moved out first: the action may arm the gate again.
    std::function<void()> action = std::move(onEvent_);
    onEvent_ = nullptr;
    if (action)
        action();
    return true;
}

engine::Routine AnimationEventWait::Wait(float timeout) {
    // Disarms when the wait is stopped from outside (its owner's routines stopped), so the event of a
    // clip that still plays on cannot fire an action for a routine that no longer runs.
    struct Disarm {
        AnimationEventWait* gate;
        uint64_t arming;
        ~Disarm() {
            if (gate->arming_ == arming && gate->waiting_) {
                gate->waiting_ = false;
                gate->onEvent_ = nullptr;
            }
        }
    } disarm{this, arming_};
    const float deadline = engine::Time::time() + timeout;
    co_await engine::WaitUntil([this, deadline] { return !waiting_ || engine::Time::time() >= deadline; });
    if (!waiting_ || arming_ != disarm.arming)
        co_return;
    if (!logged_) {
        logged_ = true;
        engine::Log::Warning("Animation event \"{}\" did not come within {:.2f} s: going on without it",
                             eventName_, timeout);
    }
    Raise();
}

float AnimationEventWait::TimeoutFor(const engine::Animator* animator, std::string_view slot) {
    const engine::AnimationClip* clip = animator ? animator->ClipInSlot(slot) : nullptr;
    return (clip ? clip->length : 0) + kMargin;
}
