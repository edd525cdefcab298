/*
 * Passes animation events on to the object that owns the animation. Awake subscribes to the events
 * by name, and Start looks for a GolemAttacker on the parent. The golem events then arrive there
 * as attack types, while the other events run this component's own actions.
 */
#include "bosses/EventAniCatcher.h"

#include "bosses/GolemAttacker.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void EventAniCatcher::Awake() {
    OnAnimationEvent("Action1", [this](const engine::AnimationEvent&) { Action1(); });
    OnAnimationEvent("Action2", [this](const engine::AnimationEvent&) { Action2(); });
    OnAnimationEvent("EndAni", [this](const engine::AnimationEvent&) { EndAni(); });
    struct GolemEvent {
        const char* name;
        GOLEM_ATTACK_TYPE type;
    };
    for (GolemEvent e : {GolemEvent{"LeftHandAttack", GOLEM_ATTACK_TYPE::LEFT_HAND_ATTACK},
                         GolemEvent{"RightHandAttack", GOLEM_ATTACK_TYPE::RIGHT_HAND_ATTACK},
                         GolemEvent{"StartClapAttack", GOLEM_ATTACK_TYPE::CLAP_ATTACK},
                         GolemEvent{"StartMiddleAttack", GOLEM_ATTACK_TYPE::MIDDLE_ATTACK}})
        OnAnimationEvent(e.name, [this, type = e.type](const engine::AnimationEvent&) { GolemAttack(type); });
    // Heard, so the clips that carry them raise no warning; nothing acts on them.
    OnAnimationEvent("StartLeftAttack", [](const engine::AnimationEvent&) {});
    OnAnimationEvent("StartRightAttack", [](const engine::AnimationEvent&) {});
}

void EventAniCatcher::Start() {
    engine::Transform* parent = transform()->parent();
    // Cleared first, so without a parent or a golem on it the attack events do nothing.
    golemBh = nullptr;
    if (!parent)
        return;
    // Kept as a component and cast back on use, because GolemAttacker is reached through a cast
    // and not held directly.
    if (auto* golem = parent->gameObject()->GetComponent<GolemAttacker>())
        golemBh = dynamic_cast<engine::Component*>(golem);
}

void EventAniCatcher::Call(const Callback& callback) {
    // An unset callback is skipped.
    if (callback)
        callback();
}

void EventAniCatcher::GolemAttack(GOLEM_ATTACK_TYPE type) const {
    if (auto* golem = dynamic_cast<GolemAttacker*>(golemBh.get()))
        golem->DoActionAttacker(type);
}
