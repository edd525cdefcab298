#pragma once

#include "arena/HeatSeekingMissile.h"

#include "engine/loop/Routine.h"

// The Rocketeer's homing missile: it leaves turning hard towards the ship, its turn rate falling to
// 200 degrees per second within a quarter second and from there to nothing over a second, so it ends
// up holding its heading. It is done when it leaves the screen.
class RocketeerHomingMissile : public HeatSeekingMissile {
public:
    float startingRotateSpeed = 540;
    float startingRotateDuration = 0.25f;
    // The launcher hands its own at every launch.
    float normalRotateSpeed = 200;
    float normalRotateDuration = 1;

    static constexpr float kTurnRateKnee = 200;

    void Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
               bool splashDamage) override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
    void SetNormalRotateSpeed(float value) { normalRotateSpeed = value; }

    engine::Routine DecreaseTurnRate();

private:
    // Lowers the turn rate by rate × the frame time, never below 0, and re-steers with it.
    void LowerTurnRate(float rate);

    engine::RoutineHandle decreaseTurnRate_;
};
