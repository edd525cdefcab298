#pragma once

#include "bosses/GolemAttackType.h"

// What the animation relay calls on the Golem boss's behaviour: the boss behaviour implements it, and
// the relay on its animated child finds it on the parent object.
class GolemAttacker {
public:
    virtual ~GolemAttacker() = default;
    virtual void DoActionAttacker(GOLEM_ATTACK_TYPE type) = 0;
};
