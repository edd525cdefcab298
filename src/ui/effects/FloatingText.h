#pragma once

#include "engine/object/Component.h"

// A floating HUD text (a pick-up, a gold carrier's end): each time it is switched on it rises and
// fades from where it was put, then switches itself off, so no text lingers over later waves.
class FloatingText : public engine::Component {
public:
    static constexpr float kSeconds = 1.2f;
    static constexpr float kRise = 90; // canvas units

    void OnEnable() override;
    void OnDisable() override;
};
