#pragma once

#include "engine/object/Component.h"
#include "engine/render/Animator.h"

#include <string>

class VisionBehavior;

// On the animated model: the throwing clip's event lets the blade go.
class VisionAnimEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    VisionBehavior* visionBehavior = nullptr;

    void Awake() override;
    void DropBlade(const std::string& a);
};
