#pragma once

#include "arena/EventAniCatcher.h"
#include "bosses/Golem/GolemAttackType.h"

// What the animation relay calls on the Golem boss's behaviour: the boss behaviour implements it, and
// the relay on its animated child finds it on the parent object. The relay's attack numbers are the
// attack types.
class GolemAttacker : public AttackEventListener {
public:
    virtual void DoActionAttacker(GOLEM_ATTACK_TYPE type) = 0;

private:
    void AttackEvent(int attack) final { DoActionAttacker(static_cast<GOLEM_ATTACK_TYPE>(attack)); }
};
