#pragma once

#include "bosses/framework/BossHitBoxBase.h"

class MinibossBehavior;

// A damageable part of a mini-boss with its own health and a small bar that stays level however the
// mini-boss turns; the phase ends when all of its parts have broken.
class MiniBossHitBox : public BossHitBoxBase {
public:
    engine::Ref<MinibossBehavior> mobBehavior;
    float maxHealth = 0;

    void LateUpdate() override;

    // Armed with its share of the phase's health, invulnerable until the phase's delay is over.
    void Init(MinibossBehavior* behavior, float healthPoint);
    // Simulated and invulnerable, its health untouched: the state a spawned mini-boss enters in.
    void EnableHitBox();
    void TakeDamage(float damage) override;
};
