#pragma once

#include "enemies/BaseEnemy.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// A rock with gun mounts on a turret. While on screen it either turns the turret to the ship and
// fires one shot per mount, or spins the turret all the time and fires bursts of three. Leaving the
// screen stops the attack; coming back starts it afresh.
class MeteorTurret : public BaseEnemy {
public:
    float rotateSpeed = 360; // degrees per second
    float coolDown = 2;      // seconds between attacks
    engine::Ref<engine::Transform> turret;
    // Each fires along its own -up axis; its charge effect is its child 0.
    std::vector<engine::Ref<engine::Transform>> guns;
    bool randomRotateGun = false;
    std::vector<engine::Ref<engine::ParticleSystem>> gunCharges;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Die(bool killed) override;

    static constexpr float kChargeTime = 0.25f;
    static constexpr float kBurstGap = 0.1f;
    static constexpr int kBurstShots = 3;
    static constexpr float kBulletSpeedFactor = 0.6f;
    static constexpr float kBulletDamage = 10;

private:
    engine::Routine LockOnShoot();
    engine::Routine RotateShoot();
    engine::Routine Shoot();
    void StopCharges();
};
