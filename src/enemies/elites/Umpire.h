#pragma once

#include "enemies/elites/Elite.h"

class LaserBeamUmpire;

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// An elite with a laser beam to each side wall at its own height. Released, it sways from wall to
// wall and sinks towards the bottom of the screen; damage lights its three lamps, and after 800 it
// jumps upwards for 0.75 s and counts afresh.
class Umpire : public Elite {
public:
    engine::Ref<engine::GameObject> led1, led2, led3;
    engine::Ref<LaserBeamUmpire> leftLazer, rightLazer;
    int ledDame = 0;
    static constexpr int MIN_SPEED = 1;
    static constexpr int MAX_SPEED = 3;
    float accelSpeed = 2;
    float speed = 1;
    engine::Ref<engine::ParticleSystem> fxMoveUp;
    bool moveLeftRight = true;
    bool moveTopBottom = false;
    float countTimeMoveTop = 0;
    bool canMove = false;
    float sumDameLed = 0;

    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    void SetDameUmpire(int d);
    void ResetSpeedAccelSpeed();

    static constexpr float kJumpTime = 0.75f;
    static constexpr float kJumpDamage = 800;
    static constexpr float kTwoLampDamage = 500;
    static constexpr float kOneLampDamage = 200;
    static constexpr float kWallMargin = 1.7f;
    static constexpr float kTopMargin = 1.05f;
    static constexpr float kBottomMargin = 1;
    static constexpr float kBeamWarning = 0.1f;

private:
    // Every hand-out from the pool starts as new: lamps off, count 0, still until released, beams on.
    void ResetForUse();
    void StartBeams();
    void Move(float dt);
    // The beams start in the first frame after the hand-out, once every child has woken.
    bool beamsPending = false;
};
