#pragma once

#include "arena/Bullet.h"

#include "engine/object/Ref.h"

namespace engine {
class TrailRenderer;
}

// The Corsair's rocket: it leaves slowly and accelerates; an enemy it hits on screen takes the full
// damage by contact, and so does every other enemy within its blast.
class CorsairRocket : public Bullet {
public:
    void FixedUpdate() override;
    // args[0]: the acceleration (float).
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;

    engine::Ref<engine::TrailRenderer> trail;
    float aoe = 0.5f;
    float speed = 0;
    float acceleration = 0;
    engine::Vector2 heading{0, 1};
};
