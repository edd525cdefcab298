#pragma once

#include "ships/weapons/ShipBullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

class ShipCorvus;

namespace engine {
class TrailRenderer;
}

// A Corvus blade. In the ring it only spins and waits for an enemy to touch it; a thrown blade flies
// on with its wing shown and goes back to the pool at its first hit.
class CorvusShuriken : public ShipBullet {
public:
    void OnEnable() override;
    void FixedUpdate() override;
    // args[0]: true for a thrown blade, false for a ring blade.
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    void Shoot(ShipCorvus* owner);
    // Throwing a ring blade (nothing throws one yet).
    void ReadyToThrow(float warningTime, float delay, engine::Vector2 dir, float speed, float damage);
    void CancelThrow(float distanceToCenter);

    engine::Ref<engine::Transform> wing;
    engine::Ref<engine::TrailRenderer> trail, wingTrail;
    bool throwing = false;
    float rotateSpeed = 90; // degrees per physics step
    engine::Ref<ShipCorvus> shipCorvus;

private:
    engine::Routine Throw(float warningTime, float delay, float speed, float damage);
};
