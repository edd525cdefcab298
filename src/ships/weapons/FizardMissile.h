#pragma once

#include "arena/HeatSeekingMissile.h"

// The Fizard's homing missile: at evolve 3 it goes on from a hit to the second-nearest enemy, up to
// `pierceCount` times.
class FizardMissile : public HeatSeekingMissile {
public:
    void HitEnemy(EnemyFace* enemy) override;
    void SetPiercing(int count) { pierceCount = count; }

    int pierceCount = 2;

    static constexpr float kExplosionTime = 1.5f;
};
