#pragma once

#include "arena/Bullet.h"

#include "engine/object/Ref.h"

#include <string>
#include <vector>

class Lightning;

namespace engine {
class GameObject;
class TrailRenderer;
} // namespace engine

// The Tempest's bullet: it climbs straight up whatever its mount's tilt, and at a hit it fades out
// where it is before going back to the pool.
class TempestBullet : public Bullet {
public:
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    void SetPingPong(int dir) { intdir = dir; }

    engine::Ref<engine::GameObject> ray, img;
    engine::Ref<engine::TrailRenderer> trail;
    int enemyMask = 0;
    std::vector<engine::Ref<Lightning>> lightnings;
    int targetCount = 2;
    float strikeRange = 1;
    float maxXPingPong = 0.5f;
    std::string lightningHitEffectName;
    float lightningDamage = 0;
    float originalX = 0;
    int intdir = 1;

    static constexpr float kExplodeTime = 0.5f;
    static constexpr float kReturnAfter = 0.7f;
};
