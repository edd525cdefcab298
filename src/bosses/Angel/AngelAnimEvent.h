#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

class BossAngelBehavior;

// On the Angel's animated model: passes the events of its clips on to the boss's behaviour. A hand
// given as an int is the right one when it is 0.
class AngelAnimEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<BossAngelBehavior> angelBehavior;

    void Awake() override;

    void ChangePhase();
    void BatCheoPhongKiem();
    void BatCheoRutKiem();
    void EndCrossSlash();
    void DrawSingleSlash(int right);
    void WithDrawSingleSlash(int right);
    void EndSingleSlash(int right);
    void EndOfStab(int right);
    void EndOfPullBack(int right);
};
