#pragma once

#include "engine/loop/Routine.h"

#include <string>

class Elite;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The big shot the Tanker and the shield bearer share: turn to the ship, charge for a second, one
// heavy bullet from the muzzle, turn back. `busy` is set for the whole attack and cleared when the
// elite is back at rest.
class EliteBigShot {
public:
    static engine::Routine Fire(Elite& elite, engine::Transform* shootPoint, engine::GameObject* charging,
                                bool& busy);
    // The charge glow shown (its particles played) with the charge sound for a second, then the
    // shot's sound.
    static engine::Routine Charge(engine::GameObject* charging);
    // The heavy bullet alone: from the muzzle along its downward axis, in the live enemy-bullet list.
    static void Shoot(Elite& elite, engine::Transform* muzzle, const std::string& bulletName);
    // Repeats the big shot while the elite is active, a few seconds apart, waiting while `busy`.
    static engine::Routine Cycle(Elite& elite, engine::Transform* shootPoint, engine::GameObject* charging,
                                 bool& busy);

    static constexpr float kTurnTime = 0.2f;
    static constexpr float kChargeTime = 1;
    static constexpr float kSpeedFactor = 1.5f;
    static constexpr float kDamage = 10;
};
