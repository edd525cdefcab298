#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/Animator.h"

// Moves a ship model for its entry and exit clips: the clips carry no motion, their events start
// these tweens ("FlyInMove" rises from below to the model's place, "FlyOutMove" shoots up off the
// field; each event's float is the tween's time in seconds).
class ShipModelMotion : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;

    engine::Vector3 flyInOffset{0, -6, 0};
    engine::Vector3 flyOutOffset{0, 16, 0};
};
