#pragma once

#include "arena/HeatSeekingMissile.h"

#include "engine/loop/Routine.h"

// The Dark Valiant's homing missile: it turns hard for a moment after launch, then ever more weakly
// until it flies straight, so a ship that keeps moving shakes it off. It is done when it hits the
// ship or leaves the screen.
class DarkValiantMissile : public HeatSeekingMissile {
public:
    float startingRotateSpeed = 540;
    float startingRotateDuration = 0.25f;
    float normalRotateSpeed = 200;
    float normalRotateDuration = 1;

    static constexpr float kExplodeParkDelay = 1;

    void Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
               bool splashDamage) override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;

    // The turn rate now, in degrees per second.
    float turnRate() const { return turnRate_; }

    engine::Routine DecreaseTurnRate();

private:
    void StopTurning();

    engine::RoutineHandle decreaseTurnRate_;
    float turnRate_ = 0;
};
