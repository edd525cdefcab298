#pragma once

#include "enemies/EnemyBehavior.h"

#include "engine/loop/Routine.h"

// The shoot behaviour of an enemy: the wave engine orders shots through it and it keeps the enemy
// busy while the body fires and for a cool-down after. The body's shot routines set and clear
// `attacking`.
class Attack : public EnemyBehavior {
public:
    float coolDown = 0;
    bool attacking = false;

    bool isFree() const override { return coolDown <= 0 && !attacking; }
    // Taken from the pool again: whatever cool-down was left runs on.
    void OnEnable() override;
    // A shot kind (Shoot, ShootFree, AimShoot) goes to the body; any order starts the cool-down.
    void Action(ActionArgs args) override;
    void ResetCoolDown();

    // The cool-down after an order.
    static float OrderCoolDown();

private:
    void StartCountDown();
    engine::Routine CountDown();
    engine::RoutineHandle countDown;
};
