/*
 * Runs the SuperTank fight as coroutines that share a set of flags. A phase loop wakes every
 * delayAttackBetween seconds and starts the attacks whose canAttack flag is up; an attack lowers
 * its flag as it begins and raises it after its cool-down. Beside the loop a polling routine
 * watches for the stage switch and then replaces Phase1 with Phase2, which puts the laser ahead of
 * the volleys. lockBulletShooting and lazerIsShooting keep those two apart, while blasts run
 * alongside either.
 */
#include "bosses/minibosses/SuperTank/SuperTankBehavior.h"

#include "arena/LaserBeam.h"
#include "arena/MatchFace.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace {
// The bullet speed lives on the gun, so its row goes through mGun, which must be set before Apply;
// the other rows point at fields of the behaviour.
const BossScaling<SuperTankBehavior> kSuperTankScaling{
    "SuperTank",
    {
        {"as_bulletspeed", nullptr, nullptr,
         [](SuperTankBehavior& b) -> float& { return b.mGun->bulletSpeed; }},
        {"laser_rotationaccel", &SuperTankBehavior::laserRotationAccel},
        {"aoe_cooldown", &SuperTankBehavior::coolDownAttackAoe},
    }};
constexpr const char* kSuperTankMainGun = "MainGun";
constexpr float kLaserTime = 2;
// Spent twice per laser: once while the pivot turns to the ship, and again between the ShootLaser
// call and the sweep.
constexpr float kLaserPrepare = 1;
constexpr float kSweepPause = 0.2f;
constexpr float kSweepReturn = 0.3f;
constexpr int kRingPointsUsed = 4;

void LaserSound(bool on) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossLaser(on);
}
} // namespace

void SuperTankBehavior::Start() {
    MinibossBehavior::Start();
    mGun = Gun(kSuperTankMainGun);
    if (MatchFace* match = MatchFace::Current(); match && mGun)
        mGun->targetTransform = match->ShipTransform();
    baseEnemy->SetPreference();
    if (animator)
        animator->setEnabled(true);
}

void SuperTankBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    // Looks the gun up here as well, so that the scaling can be applied before Start has run.
    if (!mGun)
        mGun = Gun(kSuperTankMainGun);
    kSuperTankScaling.Apply(*this, difficultScaling, myDifficult);
}

void SuperTankBehavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    moveFlight = StartRoutine(MiniBossRoutines::PatrolLaps(*this));
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
}

void SuperTankBehavior::StartNewPhase() {
    if (currentPhaseIndex != 0)
        return;
    phase1 = StartRoutine(Phase1());
    StartRoutine(CheckChangeStatus());
}

engine::Routine SuperTankBehavior::Phase1() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    while (true) {
        if (canAttackLockBullet)
            attackLockBullet = StartRoutine(AttackLockBullet());
        if (canAttackAoe)
            StartRoutine(AttackAoe(kBombsPerTurn, coolDownAttackAoe));
        // Flags are read only on these ticks. A volley takes 6 x 1.1 + 0.1 = 6.7 s until it is
        // ready again, so the next one starts on the tick at 7.5 s.
        co_await engine::WaitForSeconds(delayAttackBetween);
    }
}

engine::Routine SuperTankBehavior::CheckChangeStatus() {
    co_await MiniBossRoutines::PollStage(*this, {kStageSwitch, 2, 2, 0}, [this] {
        // Phase1 has to stop before Phase2 starts, since both loops start attacks from the same
        // flags.
        StopRoutine(phase1);
        attackPhase2Seeking = true;
        turnShootAoe = 2;
        phase2 = StartRoutine(Phase2());
    });
}

engine::Routine SuperTankBehavior::Phase2() {
    do {
        if (canAttackLazer) {
            // The laser goes first: a volley in flight ends at once.
            StopRoutine(attackLockBullet);
            // The stopped volley can no longer reset its flags itself. Left as they were,
            // AttackLazer would keep waiting on lockBulletShooting and no further volley would
            // start.
            lockBulletShooting = false;
            canAttackLockBullet = true;
            StartRoutine(AttackLazer(kLaserTime, kLaserPrepare));
        } else if (canAttackLockBullet && !lazerIsShooting) {
            attackLockBullet = StartRoutine(AttackLockBullet());
        }
        if (canAttackAoe)
            StartRoutine(AttackAoe(kBombsPerTurn, coolDownAttackAoe));
        co_await engine::WaitForSeconds(delayAttackBetween);
    } while (attackPhase2Seeking);
}

engine::Routine SuperTankBehavior::AttackLockBullet() {
    canAttackLockBullet = false;
    lockBulletShooting = true;
    for (int i = 0; i < kVolleyShots; ++i) {
        if (InGameSound* sound = InGameSound::Instance())
            sound->MiniBossShootMedium();
        if (mGun)
            mGun->Shot();
        if (paticalGun)
            paticalGun->Play();
        co_await engine::WaitForSeconds(kVolleyGap);
    }
    // Dropped before the cool-down, because the laser only has to wait for the shots; the next
    // volley waits for canAttackLockBullet below.
    lockBulletShooting = false;
    co_await engine::WaitForSeconds(coolDownAttackLockBullet);
    canAttackLockBullet = true;
}

engine::Routine SuperTankBehavior::AttackLazer(float timeAttack, float timePrepare) {
    co_await engine::WaitUntil([this] { return !lockBulletShooting; });
    canAttackLazer = false;
    lazerIsShooting = true;
    engine::Tweens::LocalRotate(spGun, AimAngle(transform()->position(), ShipPosition()), timePrepare);
    co_await engine::WaitForSeconds(timePrepare);
    baseEnemy->PlayAnimationState(AnimatorState::Action, 1, true, true, false);
    lazerGun->ShootLaser(
        timeAttack, true, timePrepare, [] { LaserSound(true); }, [] { LaserSound(false); });
    // Sampled as the laser is started and compared with the ship's position timePrepare seconds
    // later, which picks the side of the sweep.
    const engine::Vector3 posAimed = ShipPosition();
    co_await engine::WaitForSeconds(timePrepare);
    co_await ForwardLazerFollowShip(posAimed);
    baseEnemy->ExitActionLoop();
    // Lowered before the cool-down so that Phase2 can fire volleys until the laser is ready again.
    lazerIsShooting = false;
    co_await engine::WaitForSeconds(coolDownAttackLazer);
    canAttackLazer = true;
}

engine::Routine SuperTankBehavior::ForwardLazerFollowShip(engine::Vector3 posAimed) {
    float speed = kSweepStartSpeed;
    float swept = 0;
    // The side is chosen once; a ship that crosses the line during the sweep does not turn it
    // round.
    const float direction =
        static_cast<float>(SweepDirection(transform()->position(), posAimed, ShipPosition()));
    // The sweep speeds up by the same amount every frame, so it is quicker at a higher frame rate.
    while (swept < kSweepLimit) {
        // With the default acceleration of 1 the first frame runs at 36 degrees per second, a step
        // of 0.6 degrees at 60 frames per second.
        speed += laserRotationAccel;
        const float step = speed * engine::Time::deltaTime() * direction;
        // Adds up magnitudes, so the limit works for both directions. The last step is not clipped
        // and may carry the sweep slightly past 45 degrees.
        swept += std::abs(step);
        spGun->setLocalRotationZ(spGun->localRotationZ() + step);
        co_await engine::NextFrame{};
    }
    // The beam goes out before the pivot turns back to 0, so the return does not sweep it across
    // the arena again.
    lazerGun->CancelLaser();
    co_await engine::WaitForSeconds(kSweepPause);
    engine::Tweens::LocalRotate(spGun, 0, kSweepReturn);
}

engine::Routine SuperTankBehavior::AttackAoe(float numBullet, float coolDown) {
    // The loop below tests its count at the end, so a numBullet that rounds to 0 turns still drops
    // one.
    int turns = AoeTurns(numBullet);
    canAttackAoe = false;
    do {
        // Read anew for each turn, so a later turn is centred on where the ship is by then; within
        // a turn the targets stay fixed.
        const engine::Vector3 ship = ShipPosition();
        AoeTargets(MiniBossRoutines::TargetRing(ship, kRingRadius, ship.z), MiniBossRoutines::ShipPoint(),
                   aoeTargets);
        for (size_t i = 0; i < aoeTargets.size(); ++i) {
            if (aoeWarning)
                StartRoutine(MiniBossRoutines::WarningLine(*aoeWarning, aoeTargets[i], true));
            MiniBossRoutines::RingBomb(aoeTargets[i], kBombDelay);
            co_await engine::WaitForSeconds(kBombGap);
        }
    } while (--turns > 0);
    // A turn of five bombs takes 5 x 0.3 = 1.5 s, so with the default 10 s the flag returns after
    // 11.5 s and the phase loop acts on it at its next tick.
    co_await engine::WaitForSeconds(coolDown);
    canAttackAoe = true;
}

void SuperTankBehavior::PhaseEnd() {
    MinibossBehavior::PhaseEnd();
    lazerGun->CancelLaser();
    attackPhase2Seeking = false;
    StopRoutine(moveFlight);
    StopRoutine(phase2);
}

void SuperTankBehavior::BossDie() {
    MinibossBehavior::BossDie();
    lazerGun->CancelLaser();
    engine::Tweens::Kill(transform());
    MiniBossRoutines::Die(*this);
}

// Only plays the sound: the stage switch is found by the polling in CheckChangeStatus, not here.
void SuperTankBehavior::TakeDamage(float /*damage*/) {
    MiniBossRoutines::HitSound();
}

// Without a match or a ship this yields the origin, and aiming and blasts then use that point.
engine::Vector3 SuperTankBehavior::ShipPosition() const {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    return ship ? ship->position() : engine::Vector3{};
}

float SuperTankBehavior::AimAngle(engine::Vector3 body, engine::Vector3 ship) {
    // The angle itself carries no side, so the sign is added below. From a body at (0, 3) to a
    // ship at (3, 0) it is 45 degrees off straight down, and the result is +45.
    const float angle = engine::Vector2::Angle({ship.x - body.x, ship.y - body.y}, {0, -1});
    return body.x < ship.x ? angle : -angle;
}

int SuperTankBehavior::SweepDirection(engine::Vector3 body, engine::Vector3 posAimed, engine::Vector3 ship) {
    // A vertical aim line has no slope; returning here avoids dividing by zero.
    if (posAimed.x == body.x)
        return 1;
    const float slope = (posAimed.y - body.y) / (posAimed.x - body.x);
    // Compares the ship with the aim line at the ship's own x. Body (0, 0), posAimed (2, -2) and
    // ship (1, -3) give slope -1 and a line height of -1, so the ship is below and the result is
    // -1. To the left of the body the signs swap.
    const bool below = ship.y < body.y + (ship.x - body.x) * slope;
    if (posAimed.x > body.x)
        return below ? -1 : 1;
    return below ? 1 : -1;
}

int SuperTankBehavior::AoeTurns(float numBullet) {
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(numBullet / kBombsPerTurn));
}

void SuperTankBehavior::AoeTargets(const std::vector<engine::Vector3>& ring,
                                   const std::vector<engine::Vector3>& shipPoints,
                                   std::vector<engine::Vector3>& out) {
    out.clear();
    int c = std::min(kRingPointsUsed, static_cast<int>(ring.size()));
    // With four or more ring points this is 1, giving the order ring, ship, ring, ring, ring. A
    // ring of two leaves 3, but the loop ends with the ring points: ring, ship, ring, ship. An
    // empty ring gives no targets.
    int extra = kBombsPerTurn - c;
    // Ring points not yet taken, drawn from without repeats.
    std::vector<size_t> left(ring.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    while (extra >= 0 && c > 0) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        out.push_back(ring[left[pick]]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
        --c;
        if (extra > 0) {
            if (!shipPoints.empty())
                out.push_back(shipPoints[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(shipPoints.size())))]);
            --extra;
        }
    }
}
