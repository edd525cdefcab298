#pragma once

#include "enemies/creeps/Creep.h"

namespace engine {
class GameObject;
}

// The common formation creep: on any shot order it charges for half a second and fires one bullet
// straight down (it never aims); a dive switches it to its looping dive animation and back.
class Worker : public Creep {
public:
    // Shown during the charge before a shot.
    engine::Ref<engine::GameObject> fxCharge;

    void Start() override;
    void Action(ActionArgs args) override;
    void ActionEnd(ActionArgs args) override;
    void Die(bool killed) override;
};
