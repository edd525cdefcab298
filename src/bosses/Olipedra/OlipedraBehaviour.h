#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <array>
#include <cstdint>
#include <vector>

class LaserBeam;
namespace engine {
class ParticleSystem;
}

// The diving boss: it swings along the top, fires a spread gun and pairs of straight shots, and every
// 8 s dives at the place where the ship was and flies back to where its fight began, holding its fire
// meanwhile; its last phase adds a laser down each side. Phase changes also bring it back there.
class OlipedraBehaviour : public BossFightBehavior {
public:
    // The spread guns; the spread attack fires entry 3.
    std::vector<engine::Ref<engine::BaseShot>> attackGunMiddle;
    // Entries 0 and 1: the straight guns, fired together.
    std::vector<engine::Ref<engine::BaseShot>> attackGuns;
    engine::Ref<LaserBeam> leftLazer, rightLazer;
    bool isDiveActive = false;
    bool isLazerActive = false;
    // Where the body stood when its fight began.
    engine::Vector3 posInit;
    bool canShot = true;
    // Game time in milliseconds when the spread gun and the straight guns last came to fire.
    int64_t attack1CurrentTime = 0;
    int64_t attack2CurrentTime = 0;
    engine::Ref<engine::ParticleSystem> particleSystemAttack1;
    std::array<engine::Ref<engine::ParticleSystem>, 2> particleSystemAttack2;
    // Phase by phase; the template's values stay where the scaling row lacks one.
    std::array<float, 3> attack1CoolDowns{3, 3, 3};
    float straightShotBulletSpeed = 10;
    float laserCoolDown = 5;
    float diveTimeDive = 2;

    void Start() override;
    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunIndex, int stunAnimIndex);
    engine::Routine DelayAction(float dTime, Action callback);
    engine::Routine Attack1(float coolDown, int minBulletNum, int maxBulletNum, float minSpeedBullet,
                            float maxSpeedBullet, int bulletCount);
    engine::Routine Attack2(float coolDown, int bulletCount, int bulletNum, float minSpeedBullet,
                            float maxSpeedBullet);
    engine::Routine Attack3(float coolDown);
    engine::Routine Attack4(float coolDown, float distanceDive, float timeDive);
    engine::Routine SetMovementDelay(float dtime);
    engine::Routine DeadAnimation() override;

    // How long a dive waits after the guns: a second when the spread gun came to fire less than a
    // second before, and one more when the straight guns did (times in milliseconds).
    static float DiveDelay(int64_t sinceSpread, int64_t sinceStraight);
    // The game clock in milliseconds: pauses and the headless speed leave the dive delays as they are.
    static int64_t NowMs();

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // The stun, the 2 s flight back to posInit and what every phase does on arrival.
    engine::Routine ReturnToStart();
    void Arrived();
    // A laser's end: its sound stops and the lasers are no longer active.
    void LaserEnded(bool left);
    void FireLasers();
    void Dive(engine::Vector3 target, float timeDive);
    // At the start of each phase: what a phase change cut short (a dive killed in flight never
    // arrives) must not keep the new phase's lasers or dives from coming.
    void ResetAttackFlags();

    bool backAtStart_ = false;
};
