#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace engine {
class ParticleSystem;
} // namespace engine

// The SuperShooter: it patrols the upper screen and every 2.5 s fires an aimed three-shot burst or a series
// of aimed fans, whichever gun is ready (a coin toss when both are). From 60 % of its health down it adds
// area blasts: up to five ring bombs a turn around and on the ship, each announced by the warning line.
class SuperShooterBehavior : public MinibossBehavior {
public:
    engine::Ref<engine::LineRenderer> aoeWarning;
    engine::Ref<engine::ParticleSystem> particalShootGun;
    engine::Ref<engine::BaseShot> mGun;
    engine::Ref<engine::BaseShot> bundleGun;
    float delayAttackBetween = 2.5f;
    bool canAttackBundle = false;
    bool canAttackLockBullet = false;
    bool canAttackAoe = false;
    engine::RoutineHandle phase1;
    engine::RoutineHandle checkChangeStatus;
    int aoeExplosionCount = 5;
    float aoeExplosionCooldown = 10;

    static constexpr float kStageSwitch = 0.6f;
    static constexpr int kBurstShots = 3;
    static constexpr float kGunRest = 2;
    static constexpr int kBombsPerTurn = 5;
    static constexpr int kRingBombsPerTurn = 4;
    static constexpr float kBlastRing = 3;
    static constexpr float kBombDelay = 1.5f;
    static constexpr float kBombGap = 0.3f;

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
    engine::Routine AttackLockBullet(float numBullet, float coolDown);
    engine::Routine AttackBundleBullet(float coolDown);
    engine::Routine AttackAoe(int bulletCount, float coolDown);

    // One turn's targets: four distinct points of the ring in random order, then up to `perTurn` in all with
    // entries drawn from the ship points.
    static std::vector<engine::Vector3> TurnTargets(std::vector<engine::Vector3> ring,
                                                    const std::vector<engine::Vector3>& shipPoints,
                                                    int perTurn);

private:
    void FireWithFlash(engine::BaseShot* gun);
};
