#pragma once

#include "arena/Bullet.h"

namespace engine {
class Collider2D;
}

// The Shell's bullet, moved by its gun's pattern. It eats the player's bullets it meets and flies
// on; near any screen edge it explodes.
class ShellBullet : public Bullet {
public:
    float xEdge = 0, yEdge = 0;

    void Awake() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static constexpr float kEdgeMargin = 0.15f;
    static constexpr float kExplodeParkDelay = 0.5f;
};
