#pragma once

#include "engine/object/Component.h"

// Wide screens stretch the background to the reference width; narrow ones widen the camera so that
// a 9:16 width stays in view.
class FixCamera : public engine::Component {
public:
    static constexpr float kWideAspect = 0.7f;
    static constexpr float kReferenceAspect = 0.5625f;
    void Awake() override;
};
