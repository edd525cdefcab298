#pragma once

#include "arena/Bullet.h"

// The Dark Valiant's main-gun and turret shot: a straight bullet that bursts on the ship and goes back
// to the bullet store, or goes back as soon as it leaves the screen.
class DarkValiantBullet : public Bullet {
public:
    static constexpr float kExplodeParkDelay = 1;

    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
};
