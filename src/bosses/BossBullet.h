#pragma once

#include "ships/Bullet.h"

// The base of boss projectiles that move themselves or are moved by tweens: the bullet's own straight
// step is off, and a projectile that leaves the screen switches itself off with its routines.
class BossBullet : public Bullet {
public:
    void FixedUpdate() override {}
    void OnBecameInvisible() override;
};
