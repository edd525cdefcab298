/*
 * Runs the Cyclops fight as a set of coroutines per phase. From the second phase on, a phase
 * action first waits out a stun, then calls StartPhase and starts its attacks, which loop side by
 * side until PhaseEnd stops them and shuts off the lasers. The laser attack pauses and resumes the
 * swing around its beams. A broken hit box leaves its side behind for the next stun, and
 * difficulty scaling fills the fields that the attacks read.
 */
#include "bosses/Cyclops/CyclopsBehavior.h"

#include "arena/LaserBeam.h"
#include "arena/MatchFace.h"
#include "bosses/Cyclops/VolleyMissile.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {
const char* const kCyclopsLockOnGun = "LinearLockOnShot";
const char* const kCyclopsMissile = "VolleyMissile";
const char* const kGunFlash = "MiniBossGunShoot";
// The aimed gun may wait for this long after a volley (no phase asks it to).
constexpr float kMissileQuiet = 3;
constexpr float kMissileStep = 0.4f;
// The two laser steps of a cycle, and how long each step's beam is held, warning included.
constexpr int kLaserSteps[] = {1, 2};
constexpr float kLaserDuration = 1;
constexpr float kLaserWarning = 1;
constexpr float kStunIdle = 0.5f;

const BossScaling<CyclopsBehavior> kCyclopsScaling{
    "Cyclops",
    {
        {"attack1_cooldown", &CyclopsBehavior::attack1CoolDown},
        {"attack1_bulletspeed", &CyclopsBehavior::scaledLockOnSpeed},
        {"attack2_seekingspeed", &CyclopsBehavior::missileSeekingRotateSpeed},
        {"attack3_cooldown", &CyclopsBehavior::attack3CoolDown},
        {"attack3_stepdelay", &CyclopsBehavior::laserStepDelay},
    }};

void BossLaserSound(bool play) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossLaser(play);
}
} // namespace

void CyclopsBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (animator)
        animator->setEnabled(true);
}

// The scaling table addresses members of this class, so the gun's bullet speed takes a detour: it
// is copied into scaledLockOnSpeed before Apply, so the field starts from the gun's own value, and
// written back afterwards.
void CyclopsBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    engine::BaseShot* lockOn = Gun(kCyclopsLockOnGun);
    scaledLockOnSpeed = lockOn ? lockOn->bulletSpeed : 0;
    kCyclopsScaling.Apply(*this, difficultScaling, myDifficult);
    if (lockOn)
        lockOn->bulletSpeed = scaledLockOnSpeed;
}

void CyclopsBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine CyclopsBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void CyclopsBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Missiles already out fly on: they are the pool's, not this routine's.
    StopAllRoutines();
    // Stopping the routines can cut Attack3 off before its own CancelLaser, which would leave the
    // beams on.
    CancelLaser();
}

// Stores the side before the base handling, so it is set for whatever that sets off; Phase2Action
// and Phase3Action pick their stun from it. The x is a world position: a horn 1.2 left of a body
// at 1.5 is at 0.3 and counts as right (1).
void CyclopsBehavior::HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox) {
    if (hitBox)
        lastExplodeHitBox = SideOf(hitBox->transform()->position().x);
    BossFightBehavior::HitBoxBroken(damagedPart, hitBox);
}

void CyclopsBehavior::CancelLaser() {
    for (const auto& laser : lasers)
        if (laser)
            laser->CancelLaser();
}

std::string_view CyclopsBehavior::PhaseGun() const {
    if (!currentPhase || currentPhase->phaseGuns.empty())
        return {};
    return currentPhase->phaseGuns.front();
}

// co_return is what makes this a coroutine, since nothing here is awaited; the attacks run on as
// routines of their own.
engine::Routine CyclopsBehavior::Phase1Action() {
    StartPhase();
    StartRoutine(Attack1(PhaseGun(), attack1CoolDown, false));
    StartRoutine(Attack2(3.5f, 4, 0));
    co_return;
}

engine::Routine CyclopsBehavior::Phase2Action() {
    co_await Stunned(0, lastExplodeHitBox);
    StartPhase();
    // From here on it no longer bobs; the aimed gun rests in this phase.
    baseEnemy->Bob(false, true);
    // Six missiles take 5 x 0.4 = 2 s to launch, so with the 2.5 s pause volleys begin 4.5 s
    // apart.
    StartRoutine(Attack2(2.5f, 6, 0));
    StartRoutine(Attack3(kLaserSteps, kLaserDuration, attack3CoolDown, laserStepDelay));
}

engine::Routine CyclopsBehavior::Phase3Action() {
    co_await Stunned(0, lastExplodeHitBox);
    StartPhase();
    baseEnemy->Bob(false, true);
    StartRoutine(Attack1(PhaseGun(), attack1CoolDown, false));
    StartRoutine(Attack2(5, 6, 0));
    StartRoutine(Attack3(kLaserSteps, kLaserDuration, attack3CoolDown, laserStepDelay));
}

// The first argument is ignored. The clip's length sets the stun time, so stunAnimIndex must be 0
// or 1.
engine::Routine CyclopsBehavior::Stunned(int, int stunAnimIndex) {
    const float stunTime = stunAnims[static_cast<size_t>(stunAnimIndex)].length;
    co_await BossSequences::Stun(*this, {stunTime, kStunIdle, stunAnimIndex});
}

engine::Routine CyclopsBehavior::Attack1(std::string_view gunName, float coolDown, bool waitForMissile) {
    engine::Ref<engine::BaseShot> gun = Gun(gunName);
    if (!gun)
        co_return;
    for (;;) {
        if (waitForMissile)
            co_await engine::WaitUntil(
                [this] { return engine::Time::time() - lastMissileShotTime > kMissileQuiet; });
        PlayEffect(kGunFlash, gun->transform()->position());
        gun->Shot();
        if (InGameSound* sound = InGameSound::Instance())
            sound->BossBulletMedium();
        // The cooldown counts from the end of the burst, not from its start; the wait also ends if
        // the gun is gone.
        co_await engine::WaitWhile([gun] { return gun && gun->shooting(); });
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine CyclopsBehavior::Attack2(float coolDown, int missileCount, float shootDelay) {
    if (volleyMissileSpawnPosition.empty())
        co_return;
    co_await engine::WaitForSeconds(shootDelay);
    // Not reset between volleys: the launch points are used in strict rotation.
    size_t index = 0;
    lastMissileShotTime = engine::Time::time();
    for (;;) {
        for (int i = 0; i < missileCount; ++i) {
            LaunchVolleyMissile(volleyMissileSpawnPosition[index]);
            // With three launch points, a volley of four uses 0, 1, 2, 0 and the next begins at 1;
            // volleys of six begin at 0 each time.
            index = (index + 1) % volleyMissileSpawnPosition.size();
            if (i + 1 < missileCount)
                co_await engine::WaitForSeconds(kMissileStep);
        }
        lastMissileShotTime = engine::Time::time();
        co_await engine::WaitForSeconds(coolDown);
        // Restarts the quiet time that a waiting Attack1 measures. Such a gun could fire only late
        // in a long pause: in a 3.5 s cooldown the last 0.5 s qualifies, in a 2.5 s one nothing
        // does.
        lastMissileShotTime = engine::Time::time();
    }
}

void CyclopsBehavior::LaunchVolleyMissile(engine::Transform* launcher) {
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject(kCyclopsMissile, launcher->position(), true, "Bullets/");
    auto* missile = object ? object->GetComponent<VolleyMissile>() : nullptr;
    if (!missile)
        return;
    missile->seekingRotateSpeed = missileSeekingRotateSpeed;
    if (launcher->childCount() > 0)
        if (auto* muzzle = launcher->GetChild(0)->GetComponent<engine::ParticleSystem>())
            muzzle->Play();
    const MatchFace* match = MatchFace::Current();
    missile->Shoot(launcher, match ? match->ShipTransform() : nullptr);
}

void CyclopsBehavior::PauseSwing(bool pause) {
    if (!bossMovement)
        return;
    if (pause)
        bossMovement->PauseMovement();
    else
        bossMovement->PlayMovement();
}

// The steps come as a span, so the array behind it must outlive the routine, as the static
// kLaserSteps does. With the template's clips and the default delays a step lasts 0.5 + 2 + 0.4 =
// 2.9 s, and the swing runs only in the 0.25 s between steps and the 3 s after the last.
engine::Routine CyclopsBehavior::Attack3(std::span<const int> attack3Indexes, float laserDuration,
                                         float coolDown, float stepDelay) {
    // The warning comes out of the step's time: one more second holds the live beam as long.
    laserDuration += kLaserWarning;
    PauseSwing(true);
    for (;;) {
        for (size_t k = 0; k < attack3Indexes.size(); ++k) {
            const auto step = static_cast<size_t>(attack3Indexes[k]);
            // Step 1 asks for attack 2 and step 2 for attack 3, in line with the Attack2 and
            // Attack3 states in the template's animator.
            baseEnemy->PlayAnimationState(AnimatorState::Attack, static_cast<int>(step) + 1, true, true,
                                          true);
            co_await engine::WaitForSeconds(attack3Starts[step].length);
            for (const auto& laser : lasers)
                if (laser)
                    laser->ShootLaser(
                        -1, true, kLaserWarning, [] { BossLaserSound(true); }, [] { BossLaserSound(false); });
            co_await engine::WaitForSeconds(laserDuration);
            CancelLaser();
            baseEnemy->ExitAttackLoop();
            co_await engine::WaitForSeconds(attack3Ends[step].length);
            if (k + 1 < attack3Indexes.size()) {
                PauseSwing(false);
                co_await engine::WaitForSeconds(stepDelay);
                PauseSwing(true);
            }
        }
        PauseSwing(false);
        co_await engine::WaitForSeconds(coolDown);
        PauseSwing(true);
    }
}

engine::Routine CyclopsBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}
