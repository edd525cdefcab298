#pragma once

#include "enemies/creeps/Creep.h"

#include <array>

namespace engine {
class GameObject;
}

// The creep that the stalk behaviour throws at the ship. It never shoots; it only shows the lunge
// through its animator's bool "1" and its dive through the dive animation's end.
class Stalker : public Creep {
public:
    // Only ever switched off, at death.
    engine::Ref<engine::GameObject> fxCharge;
    // The lunge accelerations its stalk behaviour starts with, until the wave sets its own.
    std::array<float, 2> stalkAccels{0, 0};

    void Start() override;
    void OnEnable() override;
    void ActionEnd(ActionArgs args) override;
    void Die(bool killed) override;
    // True when the lunge begins, false when its second segment begins.
    void TriggerAnim(bool trigger);
};
