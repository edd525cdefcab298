/*
 * Awake binds clip event names to handlers. Action and end events run stored callbacks, while
 * attack events go to the listener that Start finds on the parent.
 */
#include "arena/EventAniCatcher.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <iterator>

void EventAniCatcher::Awake() {
    OnAnimationEvent("Action1", [this](const engine::AnimationEvent&) { Action1(); });
    OnAnimationEvent("Action2", [this](const engine::AnimationEvent&) { Action2(); });
    OnAnimationEvent("EndAni", [this](const engine::AnimationEvent&) { EndAni(); });
    const char* const attacks[] = {"LeftHandAttack", "RightHandAttack", "StartClapAttack",
                                   "StartMiddleAttack"};
    // The array index is the number the listener receives, so the order of the names matters; it
    // is captured by value because the loop variable is gone when the event fires.
    for (int attack = 0; attack < static_cast<int>(std::size(attacks)); ++attack)
        OnAnimationEvent(attacks[attack],
                         [this, attack](const engine::AnimationEvent&) { GolemAttack(attack); });
    // Heard, so the clips that carry them raise no warning; nothing acts on them.
    OnAnimationEvent("StartLeftAttack", [](const engine::AnimationEvent&) {});
    OnAnimationEvent("StartRightAttack", [](const engine::AnimationEvent&) {});
}

void EventAniCatcher::Start() {
    engine::Transform* parent = transform()->parent();
    golemBh = nullptr;
    if (!parent)
        return;
    // AttackEventListener is not a component, so it is cross-cast to one for the Ref to hold, and
    // GolemAttack casts it back. With no parent or listener, attack events do nothing.
    if (auto* listener = parent->gameObject()->GetComponent<AttackEventListener>())
        golemBh = dynamic_cast<engine::Component*>(listener);
}

void EventAniCatcher::Call(const Callback& callback) {
    if (callback)
        callback();
}

void EventAniCatcher::GolemAttack(int attack) const {
    if (auto* listener = dynamic_cast<AttackEventListener*>(golemBh.get()))
        listener->AttackEvent(attack);
}
