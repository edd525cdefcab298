/*
 * Runs the SuperDiver's fight as routines that keep out of each other's way through flags. Phase1
 * wakes every delaySeekAttack seconds to start a volley or a dive, ShootHomingMissile loops beside
 * it, and CheckChangeStatus opens the dives once the health stage is reached. A volley or a dive
 * is started only while the other's flag, lockBulletShooting or diveAttacking, is down. AttackDive
 * takes the body off its patrol; each dive's move ends in DiveArrived, which sets nextStepDeive to
 * let the attack go on.
 */
#include "bosses/minibosses/SuperDiver/SuperDiverBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "bosses/minibosses/SuperDiver/HomingMissile.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/BaseShot.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {
// The first entry writes through mGun, so the gun has to be found before that value is applied.
const BossScaling<SuperDiverBehavior> kSuperDiverScaling{
    "SuperDiver",
    {{"as_bulletspeed", nullptr, nullptr,
      [](SuperDiverBehavior& b) -> float& { return b.mGun->bulletSpeed; }},
     {"as_cooldown", &SuperDiverBehavior::mGunCoolDown},
     {"tm_speed", &SuperDiverBehavior::tmSpeed},
     {"tm_rotate", &SuperDiverBehavior::tmRotate},
     {"dive_divetime", &SuperDiverBehavior::diveTime},
     {"aoe_delay", &SuperDiverBehavior::aoeExplodeDelay}}};

constexpr const char* kSuperDiverMainGun = "MainGun";
constexpr const char* kMissile = "HomingMissile";
// The re-entry points along the top edge, the first taken by every attack's first dive.
constexpr Vector3 kDivePoints[] = {
    {0, 10.55f, 0}, {-3.73f, 10.42f, 0}, {-6.24f, 9.55f, 0}, {3.64f, 10.47f, 0}, {5.95f, 9.23f, 0}};
constexpr float kTurnToDive = 0.3f;
constexpr float kTurnPerDive = 0.2f;
constexpr float kSuperDiverChargeTime = 0.75f;
constexpr float kAim = 0.75f;
constexpr float kBackToBase = 1;
constexpr int kMissileSpreadMin = 25, kMissileSpreadMax = 44;
constexpr float kFirstBombDelay = 0.2f, kNextBombDelay = 0.08f;
constexpr int kMuzzleFlashes = 4;
} // namespace

void SuperDiverBehavior::Start() {
    MinibossBehavior::Start();
    mGun = Gun(kSuperDiverMainGun);
    if (mGun)
        if (MatchFace* match = MatchFace::Current())
            mGun->targetTransform = match->ShipTransform();
    listChargePointToDive.clear();
    listPointToDive.assign(std::begin(kDivePoints), std::end(kDivePoints));
    ShowCharge(false);
    baseEnemy->SetPreference();
    if (animator)
        animator->setEnabled(true);
    canAttackLockBullet = canAttackDive = true;
    hasAoe = false;
}

void SuperDiverBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    kSuperDiverScaling.Apply(*this, difficultScaling, myDifficult);
}

void SuperDiverBehavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    // AttackDive ends by bringing the body back to this spot, so it is taken before the patrol
    // moves it.
    basePos = transform()->position();
    MoveAround();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
}

void SuperDiverBehavior::StartNewPhase() {
    if (currentPhaseIndex != 0)
        return;
    StartRoutine(Phase1());
    StartRoutine(CheckChangeStatus());
}

void SuperDiverBehavior::MoveAround(std::span<const Vector3> path) {
    // An empty path asks for a new one from where the body is now. The end of a lap calls back
    // with patrolPath_ itself, which the pointer test catches, because a vector must not be
    // assigned from its own elements.
    if (path.empty())
        patrolPath_ = PathFromOriginalPath("MinibossFlightPath", transform());
    else if (path.data() != patrolPath_.data())
        patrolPath_.assign(path.begin(), path.end());
    MiniBossRoutines::PatrolLap(*this, patrolPath_, [this] { MoveAround(patrolPath_); });
}

engine::Routine SuperDiverBehavior::Phase1() {
    StartPhase();
    canAttackLockBullet = true;
    co_await engine::WaitForSeconds(1);
    StartRoutine(ShootHomingMissile(kMissileCoolDown));
    inPhase2 = false;
    while (true) {
        if (canAttackDive && !lockBulletShooting && inPhase2)
            attackDive = StartRoutine(AttackDive(kDives, coolDownAttackDive, diveTime));
        if (canAttackLockBullet && !diveAttacking)
            StartRoutine(AttackLockBullet());
        co_await engine::WaitForSeconds(delaySeekAttack);
    }
}

engine::Routine SuperDiverBehavior::CheckChangeStatus() {
    co_await MiniBossRoutines::PollStage(*this, {kStageSwitch, 0, 2, 0}, [this] {
        hasAoe = true;
        coolDownAttackDive = 10;
        // The dive still waits for lockBulletShooting to fall, so cutting the volley short below
        // brings the first dive forward.
        inPhase2 = true;
        if (diveAttacking)
            return;
        StopRoutine(attackDive);
        // A running volley ends after the shot it is on.
        numberShooting = 0;
        canAttackDive = true;
    });
}

engine::Routine SuperDiverBehavior::AttackLockBullet() {
    numberShooting = kVolleyShots;
    canAttackLockBullet = false;
    lockBulletShooting = true;
    while (numberShooting > 0) {
        --numberShooting;
        if (mGun)
            mGun->Shot();
        if (InGameSound* sound = InGameSound::Instance())
            sound->MiniBossShootMedium();
        // The flash restarts four times per shot, and these waits are also the gap between shots:
        // 1.5 / 4 = 0.375 s each by default, so a full volley of six takes 9 s.
        for (int i = 0; i < kMuzzleFlashes; ++i) {
            if (particleGun) {
                particleGun->Clear();
                particleGun->Play();
            }
            co_await engine::WaitForSeconds(mGunCoolDown / kMuzzleFlashes);
        }
    }
    lockBulletShooting = false;
    co_await engine::WaitForSeconds(coolDownAttackLockBullet);
    canAttackLockBullet = true;
}

engine::Routine SuperDiverBehavior::ShootHomingMissile(float coolDown) {
    Pooling* pool = Pooling::Instance();
    while (true) {
        // Missiles are held back during a dive and then until the body is in view, so a pair does
        // not start from off screen.
        if (diveAttacking)
            co_await engine::WaitUntil([this] { return !diveAttacking; });
        if (!baseEnemy->inScreen)
            co_await engine::WaitUntil([this] { return baseEnemy->inScreen; });
        MatchFace* match = MatchFace::Current();
        engine::Transform* ship = match ? match->ShipTransform() : nullptr;
        const Vector3 at = transform()->position();
        // With no ship or no missile object nothing is launched, and the routine tries again after
        // coolDown.
        for (int i = 0; ship && i < 2; ++i) {
            engine::GameObject* object = pool->SpawnObject(kMissile, "Bullets/");
            auto* missile = object ? object->GetComponent<HomingMissile>() : nullptr;
            if (!missile)
                break;
            object->transform()->setPosition(at);
            missile->SetSpeed(tmSpeed);
            missile->SetRotateSpeed(tmRotate);
            // Range leaves out its upper bound, hence the + 1 that makes 44 possible. Each missile
            // draws its own angle, the first to one side of the line to the ship and the second to
            // the other, such as 30 and -41 degrees.
            const auto spread =
                static_cast<float>(engine::Random::Range(kMissileSpreadMin, kMissileSpreadMax + 1));
            const engine::Vector2 towards = engine::Vector2(ship->position()) - engine::Vector2(at);
            const engine::Vector2 start = Static::VectorByRotateAngle(i == 0 ? spread : -spread, towards);
            missile->Shoot(ship, {start.x, start.y, 0}, 0, false);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

Vector3 SuperDiverBehavior::DiveEnd(Vector3 from, Vector3 ship) {
    // The direction is laid off from the screen centre, not from the start: a dive from (-3.73,
    // 10.42) at a ship straight below heads along (0, -1) and ends at (0, -15).
    const engine::Vector2 d = (engine::Vector2(ship) - engine::Vector2(from)).normalized() * kDiveReach;
    return {d.x, d.y, 0};
}

engine::Routine SuperDiverBehavior::AttackDive(float numDive, float coolDown, float timeDive) {
    posToDive = transform()->position();
    curDive = 0;
    nextStepDeive = false;
    sumDive = numDive;
    canAttackDive = false;
    diveAttacking = true;
    listChargePointToDive.insert(listChargePointToDive.end(), listPointToDive.begin(), listPointToDive.end());
    // Tweens still running on the body go first, so they cannot pull against the turn and the
    // dives; MoveToBasePos starts the patrol again afterwards.
    engine::Tweens::Kill(transform());
    engine::Tweens::Rotate(transform(), GetAngleForward(transform()->position(), ShipPosition()),
                           kTurnToDive);
    co_await engine::WaitForSeconds(kTurnToDive);
    ShowCharge(true);
    co_await engine::WaitForSeconds(kSuperDiverChargeTime);
    baseEnemy->PlayAnimationState(AnimatorState::Action, 1, true, false, true);
    do {
        ++curDive;
        // Must be down before the move starts, or the wait below would pass on the previous dive's
        // arrival.
        nextStepDeive = false;
        // The end point is fixed here, kAim seconds before the move, so a ship that keeps moving
        // can leave the line. posToDive is the dive's start: the patrol spot for the first dive, a
        // top-edge point for later ones.
        targetDive = DiveEnd(posToDive, ShipPosition());
        engine::Tweens::Rotate(transform(), GetAngleForward(transform()->position(), targetDive),
                               kTurnPerDive);
        if (InGameSound* sound = InGameSound::Instance())
            sound->MiniBossDive();
        if (aoeWarning)
            StartRoutine(MiniBossRoutines::WarningLine(*aoeWarning, targetDive, true));
        co_await engine::WaitForSeconds(kAim);
        ShowCharge(true);
        engine::Tweens::Move(transform(), targetDive, timeDive).OnComplete([this] { DiveArrived(); });
        if (hasAoe)
            StartRoutine(RandomAOEExplode(kBombsPerDive));
        sumDive -= 1;
        co_await engine::WaitUntil([this] { return nextStepDeive; });
        targetDive = {};
    } while (sumDive > 0);
    baseEnemy->ExitActionLoop();
    ShowCharge(false);
    co_await MoveToBasePos();
    // Cleared before the cooldown, so volleys and missiles resume while the next dive is still
    // barred.
    diveAttacking = false;
    co_await engine::WaitForSeconds(coolDown);
    canAttackDive = true;
}

void SuperDiverBehavior::DiveArrived() {
    posToDive = GetPosToDive(curDive);
    transform()->setPosition(posToDive);
    transform()->setRotationZ(0);
    ShowCharge(false);
    nextStepDeive = true;
}

// The first dive takes the front of the list and later ones a random entry, which is erased once
// taken. An attack adds its five points before its four draws, so the list is not empty here.
Vector3 SuperDiverBehavior::GetPosToDive(int numDive) {
    const int index =
        numDive == 1 ? 0 : engine::Random::Range(0, static_cast<int>(listChargePointToDive.size()));
    const Vector3 point = listChargePointToDive[static_cast<size_t>(index)];
    listChargePointToDive.erase(listChargePointToDive.begin() + index);
    return point;
}

engine::Routine SuperDiverBehavior::MoveToBasePos() {
    transform()->setRotationZ(GetAngleForward(transform()->position(), basePos));
    engine::Tweens::Move(transform(), basePos, kBackToBase);
    co_await engine::WaitForSeconds(kBackToBase);
    transform()->setRotationZ(0);
    MoveAround();
}

engine::Routine SuperDiverBehavior::RandomAOEExplode(int totalShotCount) {
    for (int k = 0; k < totalShotCount; ++k) {
        // Worked out anew for each bomb around the body as it moves, so the bombs follow the
        // dive's path. For five bombs the waits add up to 0.2 + 4 × 0.08 = 0.52 s.
        const std::vector<Vector3> ring =
            MiniBossRoutines::TargetRing(transform()->position(), kBombRing, ShipPosition().z);
        const Vector3 target =
            ring[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ring.size())))];
        co_await engine::WaitForSeconds(k == 0 ? kFirstBombDelay : kNextBombDelay);
        MiniBossRoutines::RingBomb(target, aoeExplodeDelay);
    }
}

float SuperDiverBehavior::GetAngleForward(Vector3 from, Vector3 to, float /*distance*/) const {
    return Static::FaceDownAngle(from, to);
}

// Gives the origin when there is no match or no ship, so a dive still has a point to aim at.
Vector3 SuperDiverBehavior::ShipPosition() const {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    return ship ? ship->position() : Vector3{};
}

void SuperDiverBehavior::ShowCharge(bool show) {
    if (particleCharge)
        particleCharge->gameObject()->SetActive(show);
}

void SuperDiverBehavior::PhaseEnd() {
    MinibossBehavior::PhaseEnd();
    engine::Tweens::Kill(transform());
}

void SuperDiverBehavior::TakeDamage(float /*damage*/) {
    MiniBossRoutines::HitSound();
}

void SuperDiverBehavior::BossDie() {
    MinibossBehavior::BossDie();
    engine::Tweens::Kill(transform());
    MiniBossRoutines::Die(*this, [this] {
        canAttackLockBullet = canAttackDive = true;
        hasAoe = false;
    });
}
