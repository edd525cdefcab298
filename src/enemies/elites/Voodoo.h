#pragma once

#include "enemies/elites/Elite.h"
#include "enemies/elites/PoolClaim.h"

#include <any>
#include <vector>

class EventAniCatcher;
class SlowZone;

namespace engine {
class ParticleSystem;
} // namespace engine

// An elite that drops a slow zone on the ship every fourteen seconds or so and, between zones, fires
// volleys of three homing missiles whose turn rate falls to nothing.
class Voodoo : public Elite {
public:
    engine::Ref<engine::Transform> pointShooting;
    engine::Ref<engine::ParticleSystem> particleMissile;
    // Parts whose scale the death sets back to whole.
    std::vector<engine::Ref<engine::Transform>> swing;
    PoolClaim<SlowZone> slowZone;
    engine::RoutineHandle corSlowShip;
    engine::Ref<EventAniCatcher> aniCatcher;
    engine::Vector3 targetShooting;
    bool isAttackMissile = false;
    bool isAttackSlow = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    // true slows the ship at once; false lets it recover over 0.9 s.
    void SetSlowShip(const std::any& isSlow);
    engine::Routine SetNormalSlowShip();
    engine::Routine AttackSlowZone(float coolDown);
    engine::Routine ShootHomingMissile();

    static constexpr float kSlowFactor = 0.1f;
    static constexpr float kZoneLife = 10;
    static constexpr float kSlowCoolDown = 14;
    static constexpr int kMissilesPerVolley = 3;
};
