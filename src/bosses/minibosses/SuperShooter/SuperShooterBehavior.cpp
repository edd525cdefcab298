/*
 * Runs the SuperShooter's fight: the body patrols while Phase1 wakes every delayAttackBetween
 * seconds and starts attacks that are ready. Each attack routine lowers its own canAttack flag,
 * fires, rests for its cooldown and raises the flag again, so an attack does not overlap itself.
 * The two guns share one choice per tick, while the ring bombs go by a flag of their own, which
 * CheckChangeStatus raises when the health stage is reached.
 */
#include "bosses/minibosses/SuperShooter/SuperShooterBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using engine::Vector3;

namespace {
// Four entries write through mGun or bundleGun, so both guns have to be found before those values
// are applied.
const BossScaling<SuperShooterBehavior> kSuperShooterScaling{
    "SuperShooter",
    {{"lls_bulletaccel", nullptr, nullptr,
      [](SuperShooterBehavior& b) -> float& { return b.mGun->accelerationSpeed; }},
     {"bs_bulletaccel", nullptr, nullptr,
      [](SuperShooterBehavior& b) -> float& { return b.bundleGun->accelerationSpeed; }},
     {"bs_nextlinedelay", nullptr, nullptr,
      [](SuperShooterBehavior& b) -> float& { return b.bundleGun->nextLineDelay; }},
     {"bs_betweenangle", nullptr, nullptr,
      [](SuperShooterBehavior& b) -> float& { return b.bundleGun->betweenAngle; }},
     {"ae_amount", nullptr, &SuperShooterBehavior::aoeExplosionCount},
     {"ae_cooldown", &SuperShooterBehavior::aoeExplosionCooldown}}};

constexpr const char* kLockOnGun = "LinerLockShooter";
constexpr const char* kBundleGun = "BundleShooter";
constexpr float kBurstGap = 0.15f;
} // namespace

void SuperShooterBehavior::Start() {
    MinibossBehavior::Start();
    mGun = Gun(kLockOnGun);
    bundleGun = Gun(kBundleGun);
    MatchFace* match = MatchFace::Current();
    for (engine::BaseShot* gun : {mGun.get(), bundleGun.get()})
        if (gun && match)
            gun->targetTransform = match->ShipTransform();
    canAttackBundle = canAttackLockBullet = true;
}

void SuperShooterBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    kSuperShooterScaling.Apply(*this, difficultScaling, myDifficult);
}

void SuperShooterBehavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    StartRoutine(MiniBossRoutines::PatrolLaps(*this));
}

void SuperShooterBehavior::StartNewPhase() {
    if (currentPhaseIndex != 0)
        return;
    phase1 = StartRoutine(Phase1());
    checkChangeStatus = StartRoutine(CheckChangeStatus());
}

engine::Routine SuperShooterBehavior::Phase1() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    while (true) {
        if (canAttackBundle) {
            // With both guns ready, Range gives 0 or 1 and so an even chance for each; with one
            // resting, the other fires. At most one gun attack starts per tick.
            if (canAttackLockBullet && engine::Random::Range(0, 2) == 0)
                StartRoutine(AttackLockBullet(kBurstShots, kGunRest));
            else
                StartRoutine(AttackBundleBullet(kGunRest));
        } else if (canAttackLockBullet) {
            StartRoutine(AttackLockBullet(kBurstShots, kGunRest));
        }
        if (canAttackAoe)
            StartRoutine(AttackAoe(aoeExplosionCount, aoeExplosionCooldown));
        co_await engine::WaitForSeconds(delayAttackBetween);
    }
}

engine::Routine SuperShooterBehavior::CheckChangeStatus() {
    co_await MiniBossRoutines::PollStage(*this, {kStageSwitch, 0, 2, 2}, [this] { canAttackAoe = true; });
}

void SuperShooterBehavior::FireWithFlash(engine::BaseShot* gun) {
    if (gun)
        gun->Shot();
    if (particalShootGun)
        particalShootGun->Play();
}

engine::Routine SuperShooterBehavior::AttackLockBullet(float numBullet, float coolDown) {
    canAttackLockBullet = false;
    // The count is cut to a whole number, so 5.9 would give five shots. The flag stays down
    // through the burst as well as the rest.
    for (int i = 0; i < static_cast<int>(numBullet); ++i) {
        FireWithFlash(mGun.get());
        if (InGameSound* sound = InGameSound::Instance())
            sound->MiniBossShootSmall();
        co_await engine::WaitForSeconds(kBurstGap);
    }
    co_await engine::WaitForSeconds(coolDown);
    canAttackLockBullet = true;
}

engine::Routine SuperShooterBehavior::AttackBundleBullet(float coolDown) {
    canAttackBundle = false;
    FireWithFlash(bundleGun.get());
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossShootMedium();
    co_await engine::WaitForSeconds(coolDown);
    canAttackBundle = true;
}

std::vector<Vector3> SuperShooterBehavior::TurnTargets(std::vector<Vector3> ring,
                                                       const std::vector<Vector3>& shipPoints, int perTurn) {
    std::vector<Vector3> targets;
    // The ring is passed by value, so each entry picked can be struck out and none is picked
    // twice. A ring that runs short just gives fewer targets.
    for (int i = 0; i < kRingBombsPerTurn && !ring.empty(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(ring.size()));
        targets.push_back(ring[static_cast<size_t>(pick)]);
        ring.erase(ring.begin() + pick);
    }
    // What is left of perTurn goes to the ship's own points, which may repeat: if three came from
    // the ring and perTurn were four, one bomb would go to the ship.
    for (int i = kRingBombsPerTurn; i < perTurn && !shipPoints.empty(); ++i)
        targets.push_back(
            shipPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shipPoints.size())))]);
    return targets;
}

engine::Routine SuperShooterBehavior::AttackAoe(int bulletCount, float coolDown) {
    const int perTurn = std::min(bulletCount, kBombsPerTurn);
    int remaining = bulletCount;
    canAttackAoe = false;
    // Ten bombs at four a turn would fall as 4, 4 and 2, as the inner loop stops at remaining. A
    // count of 0 gives one pass without bombs and then the rest.
    do {
        // Read again each turn, so later turns centre on where the ship has got to.
        const std::vector<Vector3> ship = MiniBossRoutines::ShipPoint();
        const std::vector<Vector3> targets = TurnTargets(
            MiniBossRoutines::TargetRing(ship.front(), kBlastRing, ship.front().z), ship, perTurn);
        for (size_t i = 0; i < targets.size() && static_cast<int>(i) < remaining; ++i) {
            if (aoeWarning)
                StartRoutine(MiniBossRoutines::WarningLine(*aoeWarning, targets[i], false));
            MiniBossRoutines::RingBomb(targets[i], kBombDelay);
            co_await engine::WaitForSeconds(kBombGap);
        }
        // Takes off perTurn even if fewer targets were found, so the loop is sure to end.
        remaining -= perTurn;
    } while (remaining > 0);
    co_await engine::WaitForSeconds(coolDown);
    canAttackAoe = true;
}

void SuperShooterBehavior::PhaseEnd() {
    MinibossBehavior::PhaseEnd();
    // An attack still resting may raise its flag again later, but Phase1 is what acts on the
    // flags, and it is stopped here.
    StopRoutine(phase1);
    canAttackAoe = canAttackBundle = canAttackLockBullet = false;
}

void SuperShooterBehavior::TakeDamage(float /*damage*/) {
    MiniBossRoutines::HitSound();
}

void SuperShooterBehavior::BossDie() {
    MinibossBehavior::BossDie();
    engine::Tweens::Kill(transform());
    MiniBossRoutines::Die(*this);
}
