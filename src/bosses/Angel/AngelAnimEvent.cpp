/*
 * Binds animation events to handlers by name in Awake, and each handler hands its event to the
 * boss's behaviour, or drops it when angelBehavior is unset. The names must match the strings the
 * clips in AngelTemplate.cpp carry, since the text alone links the two. No state is kept here, so
 * the order of events comes from the clips' times.
 */
#include "bosses/Angel/AngelAnimEvent.h"

#include "bosses/Angel/BossAngelBehavior.h"

void AngelAnimEvent::Awake() {
    using Event = engine::AnimationEvent;
    OnAnimationEvent("ChangePhase", [this](const Event&) { ChangePhase(); });
    OnAnimationEvent("BatCheoPhongKiem", [this](const Event&) { BatCheoPhongKiem(); });
    OnAnimationEvent("BatCheoRutKiem", [this](const Event&) { BatCheoRutKiem(); });
    OnAnimationEvent("EndCrossSlash", [this](const Event&) { EndCrossSlash(); });
    OnAnimationEvent("DrawSingleSlash", [this](const Event& e) { DrawSingleSlash(e.intParameter); });
    OnAnimationEvent("WithDrawSingleSlash", [this](const Event& e) { WithDrawSingleSlash(e.intParameter); });
    OnAnimationEvent("EndSingleSlash", [this](const Event& e) { EndSingleSlash(e.intParameter); });
    OnAnimationEvent("EndOfStab", [this](const Event& e) { EndOfStab(e.intParameter); });
    OnAnimationEvent("EndOfPullBack", [this](const Event& e) { EndOfPullBack(e.intParameter); });
}

// Action2 raises this three times, at 0.5, 1 and 2.6 seconds, and every one makes the same call.
void AngelAnimEvent::ChangePhase() {
    if (angelBehavior)
        angelBehavior->WaitForPhaseChanging();
}

void AngelAnimEvent::BatCheoPhongKiem() {
    if (angelBehavior)
        angelBehavior->DrawCrossSlash();
}

void AngelAnimEvent::BatCheoRutKiem() {
    if (angelBehavior)
        angelBehavior->WithDrawCrossSlash();
}

void AngelAnimEvent::EndCrossSlash() {
    if (angelBehavior)
        angelBehavior->EndCrossSlash();
}

// The behaviour takes a bool that is true for the right hand: Attack2 carries 0 and passes true,
// Attack3 carries 1 and passes false.
void AngelAnimEvent::DrawSingleSlash(int right) {
    if (angelBehavior)
        angelBehavior->DrawSingleSlash(right == 0);
}

void AngelAnimEvent::WithDrawSingleSlash(int right) {
    if (angelBehavior)
        angelBehavior->WithDrawSingleSlash(right == 0);
}

void AngelAnimEvent::EndSingleSlash(int right) {
    if (angelBehavior)
        angelBehavior->EndSingleSlash(right == 0);
}

void AngelAnimEvent::EndOfStab(int right) {
    if (angelBehavior)
        angelBehavior->EndStabAnim(right == 0);
}

void AngelAnimEvent::EndOfPullBack(int right) {
    if (angelBehavior)
        angelBehavior->EndPullBackAnim(right == 0);
}
