#pragma once

#include "arena/Bullet.h"

#include "engine/object/Ref.h"

namespace engine {
class TrailRenderer;
}

// The Cryo's ice shard: it climbs a short way and bursts into a fan of fragments, or bursts on the
// enemy it hits. One that leaves the screen first goes back to the pool without fragments.
class CryoIce : public Bullet {
public:
    void Awake() override;
    void FixedUpdate() override;
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    // Stays in play out of sight: its own edge rule returns it.
    void OnBecameInvisible() override {}

    float maxDistance = 5;
    float maxY = 0;
    float speed = 0;
    float moveDistance = 0;
    int scatterCount = 8;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    // How far past the sides or the bottom a shard may go before it is returned.
    float edgeMargin = 1;

    static constexpr float kFragmentShare = 0.3f;

private:
    void Scatter();
};
