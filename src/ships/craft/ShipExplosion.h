#pragma once

#include "engine/object/Component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

// The ship's end: a star of fire around a white-hot core that swell and fade away, spent in well
// under a second; it plays again each time the pool hands it out. Its shapes are tweened, so it
// draws nothing from the game's random sequence.
class ShipExplosion : public engine::Component {
public:
    static constexpr float kSeconds = 0.6f;
    static constexpr float kStartScale = 0.4f;
    static constexpr float kEndScale = 1.8f;

    void Awake() override;
    void MakeRoom() override { Awake(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // Inactive ones too: the children are switched on after this object's own components. The
    // template's children stay, so they are found once.
    std::vector<engine::SpriteRenderer*> shapes_;
};
