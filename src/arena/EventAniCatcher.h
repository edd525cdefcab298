#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <functional>

// What the relay passes on to a behaviour of its parent object: the attack events of the clips, by
// their number (0 "LeftHandAttack", 1 "RightHandAttack", 2 "StartClapAttack", 3 "StartMiddleAttack").
class AttackEventListener {
public:
    virtual ~AttackEventListener() = default;
    virtual void AttackEvent(int attack) = 0;
};

// Turns the animation events of an animated child into callbacks of the object that plays it: the
// two action events and the clip's end, each calling the callback set last, or nothing; and the
// attack events (the Golem boss's hand, clap and middle attacks), passed to the listener on the parent
// object.
class EventAniCatcher : public engine::Component, public engine::AnimationEventReceiver {
public:
    using Callback = std::function<void()>;

    void CallBackDoAction1(Callback callback) { _callBackDoAction1 = std::move(callback); }
    void CallBackDoAction2(Callback callback) { _callBackDoAction2 = std::move(callback); }
    void CallBackEndAni(Callback callback) { _callBackEndAni = std::move(callback); }

    void Awake() override;
    void Start() override;

    void Action1() { Call(_callBackDoAction1); }
    void Action2() { Call(_callBackDoAction2); }
    void EndAni() { Call(_callBackEndAni); }

    // Null when the parent object has no attack listener.
    engine::Ref<engine::Component> golemBh;

private:
    static void Call(const Callback& callback);
    void GolemAttack(int attack) const;

    Callback _callBackDoAction1;
    Callback _callBackDoAction2;
    Callback _callBackEndAni;
};
