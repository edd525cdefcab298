#pragma once

#include "arena/Bullet.h"

// A bullet that hits do not use up: it hurts every enemy it touches while it lasts, and ends when it
// leaves the screen.
class ZoneExplode : public Bullet {
public:
    void HitEnemy(EnemyFace* /*enemy*/) override {}
    void OnBecameInvisible() override;
};
