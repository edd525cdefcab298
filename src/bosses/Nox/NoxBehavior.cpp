/*
 * Runs the Nox fight as routines over two turning rings of meteors. SpawnBoss gathers the meteors
 * into meteorRing and parks them; the intro brings in the clockwise ring and the second phase the
 * other. Each phase action starts endless attack loops, which run until PhaseEnd stops them. The
 * laser attack picks a meteor from meteorRing and leaves the charge and burst to it, while
 * FixedUpdate turns the rings at the base speeds times the current phase's factor.
 */
#include "bosses/Nox/NoxBehavior.h"

#include "arena/HudFace.h"
#include "arena/MatchFace.h"
#include "bosses/Nox/NoxBullet.h"
#include "bosses/Nox/NoxLaser.h"
#include "bosses/Nox/NoxMeteor.h"
#include "bosses/framework/BossHitBox.h"
#include "core/CameraShake.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

#include <any>

namespace {
const char* const kRingShot = "BossBullet/NoxRing";
constexpr float kRingShotTime = 1.5f;
constexpr float kRingShotSpeed = 10;
constexpr float kRingShotDamage = 10;
constexpr float kRingShotCharge = 1;
// After the laser has picked a meteor, before the next cool-down.
constexpr float kLaserRest = 0.3f;
// A meteor's health is this share of its phase's health; its burst is 8 bullets at 3 to 4.
constexpr float kMeteorHealthShare = 0.1f;
constexpr float kBurstSpeedMin = 3;
constexpr float kBurstSpeedMax = 4;
constexpr int kBurstBullets = 8;
constexpr float kFightRespawn = 0.25f;
// Distances this close count as equal: positions reach the pick through the rings' turns, which
// leave rounding in them.
constexpr float kSameDistance = 1e-4f;

void Shake(float duration, float amount) {
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(duration, amount);
}

void NoxPlay(engine::ParticleSystem* effect) {
    if (effect)
        effect->Play();
}

// Null when there is no match. The attacks ask again in every round instead of keeping the pointer
// across their waits, and each handles null.
engine::Transform* NoxShip() {
    MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}
} // namespace

void NoxBehavior::Start() {
    MobBehavior::Start();
    // Converts the speeds in place from degrees per second to degrees per step, so it must happen
    // once only. With a step of 0.02 seconds, -15 becomes -0.3 and 25 becomes 0.5. SetRingSpeeds
    // follows because the current speeds are products of these values and would otherwise keep the
    // old unit.
    cwRingRotateSpeed *= engine::Time::fixedDeltaTime();
    ccwRingRotateSpeed *= engine::Time::fixedDeltaTime();
    SetRingSpeeds(1);
}

void NoxBehavior::FixedUpdate() {
    if (cwRing)
        cwRing->Rotate(currcwRingRotateSpeed);
    if (ccwRing)
        ccwRing->Rotate(currccwRingRotateSpeed);
}

void NoxBehavior::SpawnBoss() {
    // Its hit boxes wait for the first phase; what the framework's spawn does besides is done here,
    // and a Nox taken from the pool again is alive and turns at its base speed.
    ResetBossBar();
    dead = false;
    SetRingSpeeds(1);
    // Emptied before the rings are read again; a boss reused from the pool would otherwise list
    // its meteors twice.
    meteorRing.clear();
    // The order decides ties in the laser's pick, where the earlier meteor wins. Children without
    // a NoxMeteor are passed over.
    for (engine::Transform* ring : {ccwRing.get(), cwRing.get()}) {
        if (!ring)
            continue;
        for (int i = 0; i < ring->childCount(); ++i)
            if (auto* meteor = ring->GetChild(i)->GetComponent<NoxMeteor>())
                meteorRing.push_back(meteor);
    }
    // Clears what an earlier fight may have left running and hides both rings until BringIn calls
    // for them.
    for (const auto& meteor : meteorRing)
        meteor->Park();
    if (baseEnemy) {
        if (animator)
            animator->setEnabled(true);
        baseEnemy->PlayAnimationState(AnimatorState::Action, 1, true, true, false);
    }
}

void NoxBehavior::StartPhase() {
    MobBehavior::StartPhase();
    // A phase with 300 health gives each meteor 30. SetProp also refills them, so damaged meteors
    // start the new phase whole.
    const float meteorHealth = currentPhase->phaseHealth * kMeteorHealthShare;
    for (const auto& meteor : meteorRing)
        if (meteor)
            meteor->SetProp(meteorHealth, kBurstSpeedMin, kBurstSpeedMax, kBurstBullets);
}

engine::Routine NoxBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

// The attack loops have no exit of their own, so without the stop here they would run on beside
// those of the next phase. A ring shot still charging is dropped with them.
void NoxBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // The meteors keep their own routines: a charge under way still bursts.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
}

// Ends the meteors for good, without a return, and switches off every hit box, not just those of
// the current phase.
void NoxBehavior::BossDie() {
    BossFightBehavior::BossDie();
    for (const auto& meteor : meteorRing)
        if (meteor)
            meteor->Explode();
    for (auto& [name, hitBox] : hitboxes)
        if (hitBox)
            hitBox->DisableHitBox();
}

// Takes 6.5 seconds in all (2 + 2.5 + 2). The clockwise ring starts to move in after 4.5; the
// other stays parked until the second phase.
engine::Routine NoxBehavior::BossIntro() {
    co_await engine::WaitForSeconds(2);
    baseEnemy->ExitActionLoop();
    NoxPlay(introSpiral.get());
    co_await engine::WaitForSeconds(2.5f);
    NoxPlay(spiral.get());
    BringIn(cwRing.get());
    co_await engine::WaitForSeconds(2);
    if (HudFace* hud = HudFace::Current())
        hud->ShowBossHealthBar(true, true);
}

engine::Routine NoxBehavior::Phase1Action() {
    co_await BossIntro();
    StartPhase();
    // Set on both rings, including the one still parked, so it holds for the later phases as well.
    SetMeteorRespawnCoolDown(kFightRespawn);
    StartRoutine(Attack3(1.5f));
}

engine::Routine NoxBehavior::Phase2Action() {
    co_await Stunned(0);
    // Comes before BringIn so that the second ring's meteors already have this phase's health when
    // they appear.
    StartPhase();
    BringIn(ccwRing.get());
    co_await engine::WaitForSeconds(1.5f);
    SetRingSpeeds(kPhase2RingSpeed);
    StartRoutine(Attack2(0.75f));
}

engine::Routine NoxBehavior::Phase3Action() {
    co_await Stunned(1);
    StartPhase();
    co_await engine::WaitForSeconds(1);
    SetRingSpeeds(kPhase3RingSpeed);
    // Started, not awaited: Attack2 never returns, so awaiting it would keep Attack3 from
    // starting. The two loops then run side by side.
    StartRoutine(Attack2(0.75f));
    StartRoutine(Attack3(2.5f));
}

// Both stun poses wait for the length of the one stunAnim, which also times the shake. The hit
// boxes are handled only after that wait, and the callers start the phase once this routine has
// finished.
engine::Routine NoxBehavior::Stunned(int stunAnimIndex) {
    baseEnemy->PlayAnimationState(AnimatorState::Stunned, stunAnimIndex, false, false, false);
    NoxPlay(stunEffect.get());
    Shake(stunAnim.length, 0.05f);
    co_await engine::WaitForSeconds(stunAnim.length);
    if (stunEffect)
        stunEffect->Stop();
    // Out of the stunned pose: the state machine leaves it only when told.
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    for (const std::string& name : currentPhase->hitBoxNames)
        ActiveInvulnerableHitBox(name);
}

engine::Routine NoxBehavior::Attack2(float coolDown) {
    for (;;) {
        // The wait must stay ahead of the checks: a skipped round jumps back here, and without a
        // wait on that path the loop would spin without ever giving up the frame. A full round
        // lasts the cool-down plus the rest, 0.75 + 0.3 = 1.05 seconds in the later phases.
        co_await engine::WaitForSeconds(coolDown);
        const engine::Transform* ship = NoxShip();
        NoxMeteor* target = ship ? NearestExplodeable(meteorRing, ship->position()) : nullptr;
        // No meteor to fire at: this round is skipped.
        if (!target || !noxLaser)
            continue;
        noxLaser->ShootLaser(0, target);
        co_await engine::WaitForSeconds(kLaserRest);
    }
}

engine::Routine NoxBehavior::Attack3(float coolDown) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        NoxPlay(attack3Charge.get());
        co_await engine::WaitForSeconds(kRingShotCharge);
        // Aim is taken after the charge, so the ship's position at the moment of firing counts.
        // Depth is dropped to keep the direction flat, and with no ship, or one exactly on the
        // boss, the band points straight down because a zero vector has no direction.
        const engine::Vector3 from = transform()->position();
        const engine::Transform* ship = NoxShip();
        engine::Vector3 toShip = ship ? ship->position() - from : engine::Vector3{0, -1, 0};
        toShip.z = 0;
        const engine::Vector3 dir = toShip.magnitude() > 0 ? toShip.normalized() : engine::Vector3{0, -1, 0};
        auto* ring = Pooling::Instance()->SpawnBullet<NoxBullet>(kRingShot);
        if (!ring)
            continue;
        ring->transform()->setPosition(from);
        Static::LookAtDirection2D(ring->transform(), from + dir);
        // Must hold a float exactly: NoxBullet reads it with any_cast<float>, and a double or int
        // would leave its shot time at zero, which removes the band at once.
        const std::any args[] = {kRingShotTime};
        ring->Setup({dir.x, dir.y}, kRingShotSpeed, kRingShotDamage, args);
    }
}

engine::Routine NoxBehavior::DeadAnimation() {
    baseEnemy->PlayAnimationState(AnimatorState::Dead);
    Shake(5.15f, 0.1f);
    co_await engine::WaitForSeconds(5.25f);
    Shake(3, 0.3f);
    MatchFace* match = MatchFace::Current();
    if (match)
        match->DropGold(baseEnemy.get(), transform()->position());
    co_await engine::WaitForSeconds(3);
    // Fetched again because the match may have ended during the three seconds' wait. Removal stays
    // last, so nothing in this routine touches the boss after it.
    if ((match = MatchFace::Current()))
        match->RemoveEnemy(baseEnemy.get(), true);
}

void NoxBehavior::SetMeteorRespawnCoolDown(float respawnCoolDown) {
    for (const auto& meteor : meteorRing)
        if (meteor)
            meteor->respawnCoolDown = respawnCoolDown;
}

NoxMeteor* NoxBehavior::NearestExplodeable(const std::vector<engine::Ref<NoxMeteor>>& meteors,
                                           engine::Vector3 ship) {
    NoxMeteor* nearest = nullptr;
    float best = 0;
    for (const auto& ref : meteors) {
        NoxMeteor* meteor = ref.get();
        if (!meteor || !meteor->Explodeable())
            continue;
        const float distance = (meteor->transform()->position() - ship).magnitude();
        // A later meteor wins only if it is nearer by more than the tolerance. With best = 5, a
        // distance of 4.99995 keeps the earlier one and 4.9998 replaces it. The first candidate is
        // taken unconditionally, as best means nothing until then.
        if (!nearest || distance < best - kSameDistance) {
            nearest = meteor;
            best = distance;
        }
    }
    return nearest;
}

// Multiplies the base speeds, not the current ones, so factors do not build up: phase three turns
// at 2.25 times the base whatever phase two used.
void NoxBehavior::SetRingSpeeds(float factor) {
    currcwRingRotateSpeed = cwRingRotateSpeed * factor;
    currccwRingRotateSpeed = ccwRingRotateSpeed * factor;
}

void NoxBehavior::BringIn(engine::Transform* ring) const {
    if (!ring)
        return;
    // The list holds both rings, so the parent tells which meteors belong to this one.
    for (const auto& meteor : meteorRing)
        if (meteor && meteor->transform()->parent() == ring)
            meteor->ToPosition();
}
