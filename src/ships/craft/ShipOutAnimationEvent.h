#pragma once

#include "engine/object/Component.h"
#include "engine/render/Animator.h"

#include <string>

// The exit clip's event hooks: the engine charge and the departure sounds.
class ShipOutAnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void EngineCharge(const std::string& unused);
    void FlyOut(const std::string& unused);
};
