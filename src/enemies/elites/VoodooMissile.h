#pragma once

#include "arena/HeatSeekingMissile.h"

// The Voodoo's homing missile: it turns hard at launch and ever less, so that it can be dodged late.
// One that leaves the screen is always removed, homing or not.
class VoodooMissile : public HeatSeekingMissile {
public:
    float startingRotateSpeed = 540;
    float startingRotateDuration = 0.25f;
    float normalRotateSpeed = 200;
    float normalRotateDuration = 1;

    void Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
               bool splashDamage) override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;

    engine::Routine DecreaseTurnRate();

private:
    engine::RoutineHandle decreasing;
};
