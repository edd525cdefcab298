#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

#include <span>
#include <vector>

namespace engine {
class ParticleSystem;
} // namespace engine

// The SuperDiver: it patrols the upper screen firing six-shot aimed volleys and pairs of homing
// missiles. From 60 % of its health down it also dives at the ship four times in a row, re-entering
// from the top edge each time and dropping ring bombs around itself on the way.
class SuperDiverBehavior : public MinibossBehavior {
public:
    engine::Ref<engine::BaseShot> mGun;
    engine::Ref<engine::ParticleSystem> particleGun;
    engine::Ref<engine::ParticleSystem> particleCharge;
    engine::Ref<engine::LineRenderer> aoeWarning;
    std::vector<engine::Vector3> listPointToDive;
    // Re-entry points still to be taken; every attack adds all five and takes four.
    std::vector<engine::Vector3> listChargePointToDive;
    engine::Vector3 basePos;
    bool canAttackLockBullet = true;
    bool lockBulletShooting = false;
    bool canAttackDive = true;
    bool diveAttacking = false;
    bool hasAoe = false;
    float coolDownAttackLockBullet = 0.1f;
    float coolDownAttackDive = 10;
    float delaySeekAttack = 2;
    engine::RoutineHandle attackDive;
    int numberShooting = 0;
    bool inPhase2 = false;
    float mGunCoolDown = 1.5f;
    float diveTime = 2;
    float aoeExplodeDelay = 1.25f;
    float tmSpeed = 6;
    float tmRotate = 50;

    // The running dive attack: dives left, where this dive ends and starts, which dive it is, and
    // whether its move has arrived (set by the move's completion).
    float sumDive = 0;
    engine::Vector3 targetDive;
    engine::Vector3 posToDive;
    int curDive = 0;
    bool nextStepDeive = false;

    static constexpr int kVolleyShots = 6;
    static constexpr int kDives = 4;
    static constexpr float kMissileCoolDown = 4;
    static constexpr float kStageSwitch = 0.6f;
    static constexpr float kDiveReach = 15; // from the screen centre
    static constexpr float kBombRing = 2;
    static constexpr int kBombsPerDive = 5;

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
    engine::Routine AttackLockBullet();
    engine::Routine ShootHomingMissile(float coolDown);
    engine::Routine AttackDive(float numDive, float coolDown, float timeDive);
    engine::Routine MoveToBasePos();
    engine::Routine RandomAOEExplode(int totalShotCount);

    // Patrol laps along the given points, or along the flight path taken from where the body is now.
    void MoveAround(std::span<const engine::Vector3> path = {});
    float GetAngleForward(engine::Vector3 from, engine::Vector3 to, float distance = 0) const;
    engine::Vector3 GetPosToDive(int numDive);
    // Where a dive from `from` ends: 15 units from the screen centre, along the line to the ship.
    static engine::Vector3 DiveEnd(engine::Vector3 from, engine::Vector3 ship);

private:
    void DiveArrived();
    engine::Vector3 ShipPosition() const;
    void ShowCharge(bool show);

    std::vector<engine::Vector3> patrolPath_;
};
