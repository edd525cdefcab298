/*
 * Runs three weapons through one shared cycle, in which ready flags say what may be started and
 * shooting flags keep the others waiting. The first stage runs looping cycles for guns and
 * rockets; the second runs a chooser that starts single cycles. For rockets and homing missiles
 * the routine only starts the clip: the clip's events call back into the Shoot methods, which
 * count down and raise the wait that ends the salvo. StopAll resets all of this state by hand on
 * death.
 */
#include "bosses/minibosses/Rocketeer/RocketeerBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "bosses/minibosses/Rocketeer/CurveMissile.h"
#include "bosses/minibosses/Rocketeer/RocketeerHomingMissile.h"
#include "core/EventDispatcher.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/shots/BaseShot.h"

#include <algorithm>

namespace {
const BossScaling<RocketeerBehavior> kRocketeerScaling{
    "Rocketeer",
    {
        {"twingun_cooldown", &RocketeerBehavior::twinGunCooldown},
        {"explosiverocket_cooldown", &RocketeerBehavior::explosiveRocketCooldown},
        {"homingmissile_rotatespeed", &RocketeerBehavior::homingmissileNormalRotateSpeed},
    }};
constexpr const char* kRocketeerMainHitBox = "HitBox";
constexpr const char* kRightGun = "GunR";
constexpr const char* kLeftGun = "GunL";
constexpr const char* kRocket = "RocketeerMissile";
constexpr const char* kHomingMissile = "RocketeerHomingMissle";
// The animator slots of the rocket clip and of the looping homing clip.
constexpr const char* kRocketeerRocketClipName = "Attack1";
constexpr const char* kRocketeerHomingClipName = "Attack2";
// Fixed here, while the cool-downs of the other two weapons are fields in the scaling table.
constexpr float kHomingCoolDown = 10;
constexpr float kChooserTick = 0.2f;
constexpr int kImpactTries = 100;
} // namespace

void RocketeerBehavior::Start() {
    MinibossBehavior::Start();
    // The pool's set-up switched the animator off, and nothing on screen switches it on again: the
    // body has no picture of its own, its model does. The attack clips' events fire the rockets.
    if (animator)
        animator->setEnabled(true);
}

void RocketeerBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    kRocketeerScaling.Apply(*this, difficultScaling, myDifficult);
}

void RocketeerBehavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void RocketeerBehavior::StartNewPhase() {
    StartRoutine(Phase1());
}

// The two looping cycles run side by side, started half a second apart, and take turns through
// GateOpen. inAction is raised first because each loop tests it before going round again.
engine::Routine RocketeerBehavior::Phase1() {
    inAction = true;
    inPhase1 = true;
    StartPhase();
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack1(twinGunCooldown, true));
    co_await engine::WaitForSeconds(0.5f);
    StartRoutine(Attack2(explosiveRocketCooldown, true));
}

void RocketeerBehavior::TakeDamage(float /*damage*/) {
    const MiniBossHitBox* main = HitBox(kRocketeerMainHitBox);
    // The damage argument is not used; the share is read from the main hit box, and exactly half
    // already counts. inPhase1 is lowered before the routine starts, so later hits cannot start
    // the second stage twice.
    if (inPhase1 && main && main->health.GetHealthLeftPercent() <= kStageSwitch) {
        inPhase1 = false;
        StartRoutine(ToPhase2());
    }
    MiniBossRoutines::HitSound();
}

engine::Routine RocketeerBehavior::ToPhase2() {
    inAction = false;
    StartRoutine(Phase2());
    co_await engine::NextFrame{};
}

// Picks by fixed priority: homing, then rockets, then guns. It waits for the shooting to end but
// not for the cool-down, so during the 10 s after a homing salvo the lower weapons get their
// turns.
engine::Routine RocketeerBehavior::Phase2() {
    inAction = true;
    while (inAction) {
        if (attack3Ready) {
            StartRoutine(Attack3(kHomingCoolDown, false));
            co_await engine::WaitWhile([this] { return attack3Shooting; });
        } else if (attack2Ready) {
            StartRoutine(Attack2(explosiveRocketCooldown, false));
            co_await engine::WaitWhile([this] { return attack2Shooting; });
        } else if (attack1Ready) {
            StartRoutine(Attack1(twinGunCooldown, false));
            co_await engine::WaitWhile([this] { return attack1Shooting; });
        }
        // When no weapon is ready this is the loop's only wait; without it the loop would spin
        // without giving the frame back.
        co_await engine::WaitForSeconds(kChooserTick);
    }
}

engine::Routine RocketeerBehavior::Attack1(float coolDown, bool loop) {
    co_await WeaponCycle(Weapon::TwinGuns, coolDown, loop);
}

engine::Routine RocketeerBehavior::Attack2(float coolDown, bool loop) {
    co_await WeaponCycle(Weapon::Rockets, coolDown, loop);
}

engine::Routine RocketeerBehavior::Attack3(float coolDown, bool loop) {
    co_await WeaponCycle(Weapon::Homing, coolDown, loop);
}

engine::Routine RocketeerBehavior::WeaponCycle(Weapon weapon, float coolDown, bool loop) {
    if (weapon == Weapon::Rockets)
        aoeShotCount = kRocketsPerSalvo;
    else if (weapon == Weapon::Homing)
        homingShotCount = defaultHomingShotCount;
    do {
        // Held while it waits at its gate: the chooser would otherwise start another cycle of the same
        // weapon every tick, and all of them would fire together once the gate opens.
        Ready(weapon) = false;
        co_await engine::WaitUntil([this, weapon] { return GateOpen(weapon); });
        // Awaited to its end, so the cool-down counts from the last of the firing, not from its
        // start.
        co_await Fire(weapon);
        co_await engine::WaitForSeconds(coolDown);
        Ready(weapon) = true;
    } while (loop && inAction);
}

// Looks only at the other two weapons; a second cycle of the same weapon is held off by its ready
// flag. Each firing routine raises its shooting flag as its first step, which closes the gate for
// the others.
bool RocketeerBehavior::GateOpen(Weapon weapon) const {
    switch (weapon) {
    case Weapon::TwinGuns:
        return !attack2Shooting && !attack3Shooting;
    case Weapon::Rockets:
        return !attack1Shooting && !attack3Shooting;
    case Weapon::Homing:
        return !attack1Shooting && !attack2Shooting;
    }
    return false;
}

// Returns a reference so that WeaponCycle can write the flag through it. Homing leaves the switch
// and takes the final return.
bool& RocketeerBehavior::Ready(Weapon weapon) {
    switch (weapon) {
    case Weapon::TwinGuns:
        return attack1Ready;
    case Weapon::Rockets:
        return attack2Ready;
    case Weapon::Homing:
        break;
    }
    return attack3Ready;
}

// Hands the chosen routine back without running it to its end; the caller's co_await does that.
engine::Routine RocketeerBehavior::Fire(Weapon weapon) {
    switch (weapon) {
    case Weapon::TwinGuns:
        return FireTwinGuns();
    case Weapon::Rockets:
        return FireRockets();
    case Weapon::Homing:
        break;
    }
    return FireHoming();
}

engine::Routine RocketeerBehavior::FireTwinGuns() {
    attack1Shooting = true;
    attack1Ready = false;
    for (const char* name : {kRightGun, kLeftGun})
        if (engine::BaseShot* gun = Gun(name))
            gun->Shot();
    // Both guns have to finish before the flag falls, so a longer pattern on one side still holds
    // back the other weapons.
    co_await engine::WaitWhile([this] { return GunIsShooting(kRightGun) || GunIsShooting(kLeftGun); });
    attack1Shooting = false;
}

engine::Routine RocketeerBehavior::FireRockets() {
    attack2Shooting = true;
    attack2Ready = false;
    aoeShotCount = kRocketsPerSalvo;
    baseEnemy->Bob(false, false);
    if (bossMovement)
        bossMovement->PauseMovement();
    // Armed before the clip starts, so that an early event finds the callback in place. Nothing
    // after the wait lowers attack2Shooting; that is left to Attack2Finish.
    salvoEnd.Arm([this] { Attack2Finish(); });
    baseEnemy->PlayAnimationState(AnimatorState::Attack, 1, false, true, false);
    co_await salvoEnd.Wait(AnimationEventWait::TimeoutFor(animator.get(), kRocketeerRocketClipName));
}

engine::Routine RocketeerBehavior::FireHoming() {
    attack3Shooting = true;
    attack3Ready = false;
    homingShotCount = defaultHomingShotCount;
    baseEnemy->Bob(false, false);
    if (bossMovement)
        bossMovement->PauseMovement();
    // Unlike the rocket salvo, the callback only zeroes the count, and the clean-up follows the
    // wait below.
    homingEnd.Arm([this] { homingShotCount = 0; });
    baseEnemy->PlayAnimationState(AnimatorState::Attack, 2, true, false, false);
    co_await homingEnd.Wait(AnimationEventWait::TimeoutFor(animator.get(), kRocketeerHomingClipName));
    attack3Shooting = false;
    // The clip was started as a loop, so it has to be told to leave it.
    baseEnemy->ExitAttackLoop();
    if (bossMovement)
        bossMovement->PlayMovement();
    baseEnemy->Bob(true, false);
}

void RocketeerBehavior::Attack2Finish() {
    attack2Shooting = false;
    if (bossMovement)
        bossMovement->PlayMovement();
    baseEnemy->Bob(true, false);
    // The next salvo spaces its points only against each other, not against those of this one.
    attack2AoePositions.clear();
}

// An unknown launcher returns before the count, so such an event does not use up a rocket. Without
// a ship the points are spread around the origin.
void RocketeerBehavior::ShootAoeMissile(int launcherIndex) {
    engine::Transform* launcher = Launcher(launcherIndex);
    if (!launcher)
        return;
    engine::Transform* ship = Ship();
    const engine::Vector3 point =
        ImpactPoint(ship ? ship->position() : engine::Vector3{}, attack2AoePositions);
    attack2AoePositions.push_back(point);
    engine::GameObject* object = Pooling::Instance()->SpawnObject(kRocket, "Bullets/");
    if (auto* rocket = object ? object->GetComponent<CurveMissile>() : nullptr)
        rocket->Launch(engine::Vector2(launcher->up()), launcher->position(), point);
    // Counted even when the pool supplied no rocket, so that the salvo still ends at its fourth
    // event.
    if (--aoeShotCount <= 0)
        salvoEnd.Raise();
}

void RocketeerBehavior::ShootHomingMissile(int launcherIndex) {
    engine::Transform* launcher = Launcher(launcherIndex);
    if (!launcher)
        return;
    engine::GameObject* object = Pooling::Instance()->SpawnObject(kHomingMissile, "Bullets/");
    if (auto* missile = object ? object->GetComponent<RocketeerHomingMissile>() : nullptr) {
        // Placed at the launcher before Shoot, which receives the launcher's up axis as its
        // direction but not its position.
        object->transform()->setPosition(launcher->position());
        missile->normalRotateSpeed = homingmissileNormalRotateSpeed;
        missile->Shoot(Ship(), launcher->up(), 0, false);
    }
    if (--homingShotCount <= 0)
        homingEnd.Raise();
}

// With nothing taken yet, the first candidate is accepted at once. If all tries fail, the last
// candidate is used even though it is too close, so a rocket always gets a target.
engine::Vector3 RocketeerBehavior::ImpactPoint(engine::Vector3 ship,
                                               const std::vector<engine::Vector3>& taken) {
    engine::Vector3 candidate = ship;
    for (int attempt = 0; attempt < kImpactTries; ++attempt) {
        // A draw of 20 gives a distance of 2; the angle is a draw from 0 to 36 times ten, to
        // either side of up.
        const float distance = static_cast<float>(engine::Random::Range(10, 30)) / 10;
        const float sign = engine::Random::NextDouble() < 0.5 ? -1.f : 1.f;
        const float angle = sign * static_cast<float>(engine::Random::Range(0, 37)) * 10;
        const engine::Vector2 direction = Static::VectorByRotateAngle(angle, engine::Vector2::up());
        candidate = Static::GetPointFromPoint(distance, {direction.x, direction.y, 0}, ship);
        // Clamped before the spacing test, because moving a point in from the edge can bring it
        // closer to another. It can also end up less than 1 from the ship.
        candidate.x = std::clamp(candidate.x, Static::MinX() + kEdgeMargin, Static::MaxX() - kEdgeMargin);
        candidate.y = std::clamp(candidate.y, Static::MinY() + kEdgeMargin, Static::MaxY() - kEdgeMargin);
        candidate.z = ship.z;
        const bool apart = std::all_of(taken.begin(), taken.end(), [&candidate](const engine::Vector3& p) {
            const float dx = p.x - candidate.x, dy = p.y - candidate.y;
            // Compares squares to avoid a root: (2, 0) and (0, 2) give 8, below 9, and are too
            // close, while (2, 0) and (-1, 0) give exactly 9 and pass.
            return dx * dx + dy * dy >= kImpactSpacing * kImpactSpacing;
        });
        if (apart)
            break;
    }
    return candidate;
}

void RocketeerBehavior::StopAll() {
    StopAllRoutines();
    // The stopped routines can no longer restore their flags, so each is put back here; a shooting
    // flag left up would keep the other weapons' gates closed.
    attack1Ready = attack2Ready = attack3Ready = true;
    attack1Shooting = attack2Shooting = attack3Shooting = false;
    homingShotCount = aoeShotCount = 0;
    attack2AoePositions.clear();
    baseEnemy->ExitAttackLoop();
    baseEnemy->ExitActionLoop();
    inAction = false;
}

void RocketeerBehavior::BossDie() {
    MinibossBehavior::BossDie();
    // Comes before the death routine is started, since StopAllRoutines would end that one too.
    StopAll();
    StartRoutine(DeadAnimation());
    EventDispatcher::Publish(MiniBossKilled{});
}

engine::Routine RocketeerBehavior::DeadAnimation() {
    co_await BossSequences::MiniBossDeath(*this, {});
}

// The index comes from an animation event, so it is checked against the list; callers skip the
// shot on null.
engine::Transform* RocketeerBehavior::Launcher(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= missileSpawnPoints.size())
        return nullptr;
    return missileSpawnPoints[static_cast<size_t>(index)].get();
}

engine::Transform* RocketeerBehavior::Ship() const {
    MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}
