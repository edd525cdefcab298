#pragma once

#include "enemies/creeps/Creep.h"

namespace engine {
class GameObject;
}

// The formation creep that the six creep kinds share: it sits in the formation and bobs, shoots one
// bullet on the wave's order (straight down, or turned towards the ship for an aimed shot) and plays
// a looping dive animation while its dive carries it around.
class FormationCreep : public Creep {
public:
    // Shown during the half second before a shot.
    engine::Ref<engine::GameObject> charging;

    void Start() override;
    void Action(ActionArgs args) override;
    void ActionEnd(ActionArgs args) override;
    void Die(bool killed) override;

private:
    engine::Routine AimedShot();
    // Turns the body to z degrees in the turn time; `rotating` is cleared when it gets there.
    void TurnTo(float z);

    bool rotating = false;
    static constexpr float kTurnTime = 0.2f;
};
