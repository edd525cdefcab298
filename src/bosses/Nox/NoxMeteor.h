#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class BaseShot;
class Collider2D;
class ParticleSystem;
} // namespace engine

// One rock of Nox's two rings. It shields the boss from the ship's shots, flies back into its slot
// after it is gone, and when the boss's laser picks it, it charges and bursts into a spray. It is
// never removed from play: shot down, it only hides until it returns.
class NoxMeteor : public BaseEnemy {
public:
    // [lowest, highest) of the spin speed picked when shown, degrees per second.
    std::vector<int> rotateRange;
    float rotateSpeed = 0;
    engine::Ref<engine::ParticleSystem> chargeEffect;
    engine::Ref<engine::BaseShot> randomShot;
    engine::Ref<engine::Transform> stone;
    // The slot in its ring, in ring coordinates (set with the template: the meteor may first wake
    // already moved out for its flight in).
    engine::Vector3 myLocalPosition;
    float respawnCoolDown = 10;
    // The laser only picks meteors left of this.
    float maxX = 0;

    bool Available() const { return available; }
    // True while a return is pending or under way.
    bool Returning() const { return returning; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void TakeDamage(float damage) override;
    void Die(bool /*killed*/) override {}

    void SetProp(float meteorHealth, float explodeMeteorMinSpeed, float explodeMeteorMaxSpeed,
                 int meteorCount);
    // Gone for good (the boss died): no burst, no return.
    void Explode();
    // Out of play without a trace, as when the boss is taken from the pool again.
    void Park();
    bool Explodeable() const;
    // Flies in from far out along the line through its slot, and is available once there.
    void ToPosition();
    void ShootAndExplode();
    engine::Routine Revive();
    engine::Routine ChargeAndExplode();

    // A slot this far from its ring's centre is only targeted on the left half of the screen.
    static constexpr float kOuterSlot = 4.5f;
    // How far out a meteor starts its flight back into its slot, and how long the flight takes.
    static constexpr float kMoveInDistance = 15;
    static constexpr float kMoveInTime = 2;
    static constexpr float kChargeTime = 0.8f;

private:
    // Rock hidden, collider off, not available.
    void Vanish();
    void ShowExplosion();
    // One return however the meteor went: a meteor shot down while it charges returns once, from
    // the end of its charge.
    void StartReturn();
    void KillMoveIn();

    bool available = false;
    bool returning = false;
    bool charging = false;
    engine::Ref<engine::Collider2D> collider;
};
