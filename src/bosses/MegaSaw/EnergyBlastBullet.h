#pragma once

#include "bosses/BossBullet.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class BaseShot;
class ParticleSystem;
} // namespace engine

// MegaSaw's energy blast ("MegaSawBlastBullet"): it drifts for a while, shows its charge in its last
// 1.2 s and bursts into a spiral of bullets; one that hits the ship first explodes without it.
class EnergyBlastBullet : public BossBullet {
public:
    engine::Ref<engine::BaseShot> spiralShot;
    // [shortest, longest] drift time, seconds.
    std::vector<float> randomTimes;
    float floatTime = 3;
    float rotationSpeed = 180;
    engine::Ref<engine::ParticleSystem> chargeEffect;
    bool isCharge = false;

    // The charge shows for this long before the burst.
    static constexpr float kChargeLead = 1.2f;

    void FixedUpdate() override;
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    void BulletExplode();
    engine::Routine FloatAndExplode(engine::Vector2 dir, float speed);
};
