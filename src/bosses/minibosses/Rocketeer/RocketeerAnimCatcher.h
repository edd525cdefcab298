#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

class RocketeerBehavior;

// On the Rocketeer's animated child: the attack clips' events launch the rockets and the homing
// missiles (the event's whole number names the launcher) and end the rocket salvo.
class RocketeerAnimCatcher : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<RocketeerBehavior> behavior;

    void Awake() override;

    void ShootBothAoe();
    void ShootAoeRocket(int index);
    void Attack2Finish();
    void ShootHomingMissile(int index);
};
