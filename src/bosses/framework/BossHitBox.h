#pragma once

#include "bosses/framework/BossHitBoxBase.h"

class MobBehavior;

// A damageable part of a boss: the damage it accepts goes to the running phase's shared health.
class BossHitBox : public BossHitBoxBase {
public:
    engine::Ref<MobBehavior> mobBehavior;

    // Armed for a fight or a phase: simulated, invulnerable, not broken.
    void Init(MobBehavior* behavior);
    void TakeDamage(float damage) override;
    // The phase is over: a vulnerable part stops taking part in contacts; an invulnerable one goes on
    // blocking shots and hurting the ship, without taking damage.
    void HitBoxExplode();
};
