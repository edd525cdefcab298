#pragma once

#include "enemies/CreepBullet.h"

// The meteor turret's bullet: it sinks with its turret in a floating wave until it hits.
class MeteorTurretBullet : public CreepBullet {
public:
    // args: the turret's floating flag (bool) and its float speed (float).
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
};
