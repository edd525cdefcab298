#pragma once

#include "arena/Bullet.h"

// The Spitfire's area missile: it flies straight at a constant speed; an enemy it hits on screen
// takes the full damage by contact and every other enemy within the blast half of it.
class SpitfireMissile : public Bullet {
public:
    void FixedUpdate() override;
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    void SetAOE(float value) { aoe = value; }

    float aoe = 1;
    float accel = 18;
    float maxSpeed = 15;
    float speed = 10;
    engine::Vector2 heading{0, 1};
};
