#pragma once

#include "arena/Bullet.h"

// The base of boss projectiles that move themselves or are moved by tweens: the bullet's own straight
// step is off, and a projectile that leaves the screen stops its routines and goes back to the store.
class BossBullet : public Bullet {
public:
    void FixedUpdate() override {}
    void OnBecameInvisible() override;
};
