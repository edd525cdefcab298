#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class CircleCollider2D;
class GameObject;
class ParticleSystem;
} // namespace engine

// The RazorBall: a spinning ball that bounces around the screen while three guns fire volleys. At half
// health it stops, grows, lights its trails and, after 3 s, moves and spins faster with slower volleys.
// It moves itself each physics step, without tweens.
class RazorBallBehavior : public MinibossBehavior {
public:
    float bossRadius = 1;
    float minBounceRad = 30;
    engine::Ref<engine::GameObject> targetMove;
    engine::Ref<engine::ParticleSystem> fx_charge;
    engine::Ref<engine::CircleCollider2D> cirCollider;
    std::vector<engine::Ref<engine::GameObject>> arrTrailRender;
    engine::Ref<engine::GameObject> objBody;
    float xEdge = 0, yEdge = 0;
    float speedMove = 0;
    float speedRotation = 0;
    engine::Vector3 direction;
    bool canMove = false;
    bool canRote = false;
    engine::RoutineHandle corMove, corAroundShooting;
    float speedMove1 = 3.5f;
    float speedMove2 = 3.5f;
    float aroundShootingCoolDown = 4;

    static constexpr float kStage2Radius = 1.44f;

    void Start() override;
    void FixedUpdate() override;
    void SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartNewPhase() override;
    void PhaseEnd() override;
    void BossDie() override;

    engine::Routine Phase1();
    engine::Routine CheckSwitchPhase2();
    engine::Routine Phase2();
    engine::Routine StartMove(float speed, float delay);
    engine::Routine StartRotation(float speedRote, float delaySmooth, float delay);
    engine::Routine StartAroundShooting(float coolDown, float numBullet, float delayBetween,
                                        float firstDelay);
    void FlyBounding(engine::Vector3 position);
    void StopMove();

    // The start direction towards the ship's position taken from the screen centre; straight down when
    // the ship stands on the centre itself, where that direction has no length.
    static engine::Vector3 StartDirection(engine::Vector3 shipPosition);
    // The direction after a bounce at the position, and the position clamped into the limits.
    static engine::Vector3 Bounce(engine::Vector3 direction, engine::Vector3& position, float xEdge,
                                  float yEdge, float minBounceRad);

private:
    void SetRadius(float radius);
};
