#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

class LaserBeam;
namespace engine {
class LineRenderer;
class ParticleSystem;
} // namespace engine

// The SuperTank: it patrols the upper screen firing six-shot lock-on volleys and area blasts of five
// ring bombs around and on the ship. From 60 % of its hit box on, a laser takes over whenever it is
// ready: aimed at the ship, fired after a warning and swept 45 degrees towards the side of the aim line
// the ship has moved to; volleys fill the laser's cool-down.
class SuperTankBehavior : public MinibossBehavior {
public:
    engine::Ref<LaserBeam> lazerGun;
    // The laser's pivot, turned to aim and sweep.
    engine::Ref<engine::Transform> spGun;
    engine::Ref<engine::ParticleSystem> paticalGun;
    engine::Ref<engine::LineRenderer> aoeWarning;
    engine::Ref<engine::BaseShot> mGun;
    float coolDownAttackLockBullet = 0.1f;
    float coolDownAttackLazer = 7;
    float coolDownAttackAoe = 10;
    float delayAttackBetween = 2.5f;
    // Raised to 2 by the second stage; every blast is still one turn of five bombs.
    float turnShootAoe = 1;
    bool canAttackLockBullet = true;
    bool canAttackLazer = true;
    bool canAttackAoe = true;
    bool lazerIsShooting = false;
    bool lockBulletShooting = false;
    bool attackPhase2Seeking = false;
    // Degrees per second the sweep speeds up by every frame.
    float laserRotationAccel = 1;

    // The routines stopped by name, one handle each.
    engine::RoutineHandle moveFlight, phase1, phase2, attackLockBullet;

    static constexpr float kStageSwitch = 0.6f;
    static constexpr int kVolleyShots = 6;
    static constexpr float kVolleyGap = 1.1f;
    static constexpr int kBombsPerTurn = 5;
    static constexpr float kBombDelay = 1.5f;
    static constexpr float kBombGap = 0.3f;
    static constexpr float kRingRadius = 3;
    static constexpr float kSweepStartSpeed = 35;
    static constexpr float kSweepLimit = 45;

    void Start() override;
    void SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void StartNewPhase() override;
    void PhaseEnd() override;
    void BossDie() override;
    void TakeDamage(float damage) override;
    size_t MaxPhases() const override { return 1; }

    engine::Routine Phase1();
    engine::Routine CheckChangeStatus();
    engine::Routine Phase2();
    engine::Routine AttackLockBullet();
    engine::Routine AttackLazer(float timeAttack, float timePrepare);
    engine::Routine ForwardLazerFollowShip(engine::Vector3 posAimed);
    engine::Routine AttackAoe(float numBullet, float coolDown);

    // The pivot's angle that points the beam from the body at the ship: the angle off straight down,
    // positive when the ship is to the right.
    static float AimAngle(engine::Vector3 body, engine::Vector3 ship);
    // +1 turns the sweep counter-clockwise, -1 clockwise: towards the side of the aim line (from the
    // body through posAimed) the ship lies on now.
    static int SweepDirection(engine::Vector3 body, engine::Vector3 posAimed, engine::Vector3 ship);
    // Turns of five bombs for a blast of numBullet: numBullet / 5 rounded, halves to the even one.
    static int AoeTurns(float numBullet);
    // One turn's targets in order: four ring points in random order with the ship's point second.
    static void AoeTargets(const std::vector<engine::Vector3>& ring,
                           const std::vector<engine::Vector3>& shipPoints, std::vector<engine::Vector3>& out);

    // The targets of the running blast turn, in the order they are bombed.
    std::vector<engine::Vector3> aoeTargets;

private:
    engine::Vector3 ShipPosition() const;
};
