#pragma once

#include "enemies/EnemyBehavior.h"

#include "data/content/BehaviorType.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {
class Transform;
}

// The dive behaviour: the enemy leaves its formation place, attacks the ship's area by one of its
// dive kinds and comes back to its place (or, on the wave's last dive, leaves for good). Every dive
// ends the same way: isDiving cleared and the body's ActionEnd with Dive, which posts DIVE_END.
class Dive : public EnemyBehavior {
public:
    bool isDiving = false;
    bool staring = false;
    bool isSeeking = false;
    bool targetSeeking = false;
    bool lastDive = false;
    engine::Ref<engine::Transform> parent;
    engine::Vector2 positionInFormation;
    engine::Vector2 moveDirection;
    // 0 until the wave sets them: a dive without a positive speed and acceleration ends at once.
    float initialSpeed = 0;
    float diveTurnRate = 0;
    float acceleration = 0;
    float minY = 0;
    float maxSpeed = 0;

    bool isFree() const override { return !isDiving; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // args[0] the dive kind (BehaviorType); for TrainDive and StickDive args[1] the start delay
    // (float seconds) and args[2] the world path (std::vector<engine::Vector3>).
    void Action(ActionArgs args) override;
    // The wave's last dive: once the enemy is free, the homing dive, and out of play at the bottom.
    void SpecialAction(ActionArgs args) override;

    void SetDiveStat(float speed, float turnRate, float accel);
    void BackToPosition();
    // The time to rise to the top of the hop and fall to the destination's height.
    float CalculateTotalTimeToTarget(engine::Vector3 destination) const;
    // moveDirection turned towards the target by the larger of the angle and the rate, per physics
    // step; unchanged within 5 degrees.
    engine::Vector2 CalculateNewDirection(const engine::Transform* target, float rotateSpeed) const;
    void EndDive();

    static constexpr float kReturnSecondsPerUnit = 0.25f;
    static constexpr float kSteerStopSqrDistance = 2;
    static constexpr float kSteerDeadAngle = 5;
    static constexpr float kExitMargin = 1;
    static constexpr float kDartStopShort = 1.5f;

private:
    bool HasDiveStats() const { return initialSpeed > 0 && acceleration > 0; }
    // The body shows the dive; the ship is its target.
    void TellBody();
    void Finish();
    void LeaveFormation();
    void Rejoin();
    // The local position straight back to the formation place at that speed, then the end.
    void ReturnStraight(float speed);
    engine::Routine HomingDive();
    engine::Routine Hop();
    engine::Routine Plunge();
    engine::Routine RetreatDive();
    engine::Routine PathDive(float delay, std::vector<engine::Vector3> path);
    engine::Routine DartingDive();
    engine::Routine LastDiveWhenFree();
    engine::Vector3 DartEnd(bool towardsShip) const;

    std::vector<engine::Vector3> curveScratch;
};
