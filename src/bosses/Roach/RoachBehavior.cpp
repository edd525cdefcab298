/*
 * Runs the Roach fight. Each phase action opens its phase and then starts attack loops that run
 * side by side and never finish by themselves, so PhaseEnd has to stop them and take back the
 * beams before the next phase starts its own set. Eggs and rockets share one volley routine, which
 * is handed the method that launches a single shot. The scaling rows write the tuning fields that
 * the phase actions and loops take their numbers from.
 */
#include "bosses/Roach/RoachBehavior.h"

#include "arena/LaserBeam.h"
#include "arena/MatchFace.h"
#include "bosses/Roach/BulletRoachEgg.h"
#include "bosses/Roach/RoachRocket.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/NWayLockOnShot.h"

#include <cmath>
#include <memory>

namespace {
const char* const kEgg = "BossBullet/RoachEgg";
const char* const kRocket = "RoachRocket";
const char* const kRocketFolder = "Bullets/BossBullet/";
constexpr float kRoachChargeTime = 1;
// Each volley's beams burn this long after their warning.
constexpr float kBurnTime = 0.25f;
constexpr int kRoachVolleys = 3;
constexpr float kEggGap = 0.2f;
constexpr float kRocketGap = 0.5f;
constexpr float kEggDamage = 10;
constexpr float kPhaseStartWait = 1;
constexpr float kEntryMargin = 0.5f;

// The three fan cool-downs are array elements, which a pointer to member cannot name, so their
// rows leave the pointers null and give a function that returns the element instead.
const BossScaling<RoachBehavior> kRoachScaling{
    "Roach",
    {
        {"spreadbullet_cooldownP1", nullptr, nullptr,
         [](RoachBehavior& b) -> float& { return b.attack1CoolDowns[0]; }},
        {"spreadbullet_cooldownP2", nullptr, nullptr,
         [](RoachBehavior& b) -> float& { return b.attack1CoolDowns[1]; }},
        {"spreadbullet_cooldownP3", nullptr, nullptr,
         [](RoachBehavior& b) -> float& { return b.attack1CoolDowns[2]; }},
        {"twinlaser_warningtime", &RoachBehavior::twinlaserWarningTime},
        {"twinlaser_volleycooldown", &RoachBehavior::twinlaserVolleyCooldown},
        {"fragrain_bulletamount", &RoachBehavior::fragrainBulletAmount},
        {"rocket_rotatespeed", &RoachBehavior::rocketRotateSpeed},
    }};

// Null when no match is current, so callers must allow for that: Attack2 swaps in a fixed point,
// while the fan and the rocket are handed the null as their target.
engine::Transform* RoachShip() {
    const MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}

// The launch effect on child 0 of a launcher or gun.
void PlayChildEffect(engine::Transform* holder) {
    if (!holder || holder->childCount() == 0)
        return;
    if (auto* effect = holder->GetChild(0)->GetComponent<engine::ParticleSystem>())
        effect->Play();
}

bool ThrowToLeft() {
    return engine::Random::value() < 0.5f;
}
} // namespace

engine::Vector2 RoachBehavior::EggDirection(bool toLeft, float angle) {
    return Static::VectorByRotateAngle(toLeft ? angle : -angle, {0, 1});
}

// Fields read inside a loop, such as the warning time and the rocket turn rate, take effect on the
// next shot. The fan cool-downs and the egg count are passed as arguments when a phase starts, so
// a later change waits for the next phase.
void RoachBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    kRoachScaling.Apply(*this, difficultScaling, myDifficult);
}

void RoachBehavior::StartBehavior() {
    if (nwayLockOnShot)
        nwayLockOnShot->targetTransform = RoachShip();
    MobBehavior::StartBehavior();
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, true);
    // The template builds the beams switched off. From here on their objects stay active, and only
    // the firing is started and cancelled.
    for (const auto& laser : lasers)
        if (laser)
            laser->gameObject()->SetActive(true);
}

engine::Routine RoachBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void RoachBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    baseEnemy->Bob(false, false);
    // Attack2 may have been stopped in the middle of a volley, before its own cancel, and nothing
    // else would then end the beams.
    CancelLasers();
}

engine::Routine RoachBehavior::Phase1Action() {
    baseEnemy->ExitActionLoop();
    // Lets the end of the entry play out first: a clip of 0.8 seconds plus the margin of 0.5 gives
    // 1.3 seconds.
    co_await engine::WaitForSeconds(startPhaseAnims[0].length + kEntryMargin);
    StartPhase();
    StartRoutine(Attack1(attack1CoolDowns[0]));
    StartRoutine(Attack2(2));
}

// The loops wait side by side, so their first shots are staggered. Counted from StartPhase, the
// rest takes 1 second, the fan fires at 2 after its charge, the beams at 4 and the eggs at 5.
engine::Routine RoachBehavior::Phase2Action() {
    co_await Stunned(0, 2);
    StartPhase();
    co_await engine::WaitForSeconds(kPhaseStartWait);
    StartRoutine(Attack1(attack1CoolDowns[1]));
    StartRoutine(Attack2(3));
    StartRoutine(Attack3(4, EggCount()));
}

engine::Routine RoachBehavior::Phase3Action() {
    co_await Stunned(1, 3);
    StartPhase();
    co_await engine::WaitForSeconds(kPhaseStartWait);
    StartRoutine(Attack1(attack1CoolDowns[2]));
    StartRoutine(Attack2(3));
    StartRoutine(Attack3(5, EggCount()));
    // The first rocket comes 3 seconds after StartPhase. Six rockets at 0.5 seconds take 3
    // seconds, so with the pause of 2 a new volley starts every 5.
    StartRoutine(Attack4(2, 6));
}

// The cool-down runs from the moment of firing and does not include the charge: with a cool-down
// of 3, a fan leaves every 4 seconds.
engine::Routine RoachBehavior::Attack1(float coolDown) {
    for (;;) {
        if (attack1Charge)
            attack1Charge->SetActive(true);
        co_await engine::WaitForSeconds(kRoachChargeTime);
        if (attack1Charge)
            attack1Charge->SetActive(false);
        FireWithMuzzle(nwayLockOnShot.get());
        co_await engine::WaitForSeconds(coolDown);
    }
}

// The pause comes first, so a new phase never opens with beams. At the default times a volley
// takes 0.5 + 0.25 + 0.5 seconds, and three of them 3.75.
engine::Routine RoachBehavior::Attack2(float coolDown) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        for (int volley = 0; volley < kRoachVolleys; ++volley) {
            // Aimed once, where the ship is now: a ship that moves on is not followed.
            const engine::Transform* ship = RoachShip();
            const engine::Vector3 target = ship ? ship->position() : engine::Vector3{0, Static::MinY(), 0};
            AimLasers(target);
            for (const auto& laser : lasers)
                if (laser)
                    laser->ShootLaser(-1, true, twinlaserWarningTime, {}, {});
            // The boss swings on: the beams are turned back onto the mark every frame.
            for (float t = 0; t < twinlaserWarningTime + kBurnTime; t += engine::Time::deltaTime()) {
                // The delta time is added after this wait, so the timer counts the frames that
                // were really waited for.
                co_await engine::NextFrame{};
                AimLasers(target);
            }
            CancelLasers();
            co_await engine::WaitForSeconds(twinlaserVolleyCooldown);
        }
    }
}

engine::Routine RoachBehavior::Attack3(float coolDown, int fragCount) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        // The volley is awaited, so the next pause starts only after the last egg and its gap: 20
        // eggs take 4 seconds on top of the cool-down.
        co_await Volley(fragSpawnLocations, fragCount, kEggGap, &RoachBehavior::LaunchEgg);
    }
}

engine::Routine RoachBehavior::Attack4(float coolDown, int rocketCount) {
    for (;;) {
        co_await engine::WaitForSeconds(coolDown);
        co_await Volley(rocketSpawnLocations, rocketCount, kRocketGap, &RoachBehavior::LaunchRocket);
    }
}

// The launcher array is kept by reference across the waits, so it must live as long as the
// routine; both callers pass a member. A count of zero launches nothing.
engine::Routine RoachBehavior::Volley(const std::array<engine::Transform*, 2>& launchers, int count,
                                      float gap, void (RoachBehavior::*launch)(engine::Transform*, bool)) {
    // Only the first side is random. An even count is shared equally, and an odd one gives the
    // first side one more shot.
    bool toLeft = ThrowToLeft();
    for (int i = 0; i < count; ++i) {
        engine::Transform* launcher = launchers[toLeft ? 0 : 1];
        PlayChildEffect(launcher);
        (this->*launch)(launcher, toLeft);
        toLeft = !toLeft;
        co_await engine::WaitForSeconds(gap);
    }
}

void RoachBehavior::LaunchEgg(engine::Transform* launcher, bool toLeft) {
    auto* egg = Pooling::Instance()->SpawnBullet<BulletRoachEgg>(kEgg);
    if (!egg)
        return;
    egg->transform()->setPosition(launcher->position());
    // A negative angle leans the throw to the opposite side: -20 on a left throw tips it 20
    // degrees clockwise from straight up. Angles near 90 go out almost flat.
    const auto angle = static_cast<float>(engine::Random::Range(-20, 90));
    // Drawn in whole tenths, so a draw of 75 gives a speed of 7.5.
    const float speed = static_cast<float>(engine::Random::Range(70, 90)) / 10;
    egg->Setup(EggDirection(toLeft, angle), speed, kEggDamage);
}

// The side is not needed here, but the parameter must stay so that the method fits the pointer
// Volley takes.
void RoachBehavior::LaunchRocket(engine::Transform* launcher, bool /*toLeft*/) {
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject(kRocket, launcher->position(), true, kRocketFolder);
    auto* rocket = object ? object->GetComponent<RoachRocket>() : nullptr;
    if (!rocket)
        return;
    rocket->SetRotateSpeed(rocketRotateSpeed);
    rocket->Shoot(RoachShip(), {0, -1, 0}, 0, false);
}

// Each beam is turned from its own position, so the two meet at the target instead of running
// parallel.
void RoachBehavior::AimLasers(engine::Vector3 target) {
    for (const auto& laser : lasers)
        if (laser)
            Static::LookAtDirection2DMinus90(laser->transform(), target);
}

void RoachBehavior::CancelLasers() {
    for (const auto& laser : lasers)
        if (laser)
            laser->CancelLaser();
}

// Scaling works in floats. The fraction is dropped, so 22.9 gives 22 eggs.
int RoachBehavior::EggCount() const {
    return static_cast<int>(std::trunc(fragrainBulletAmount));
}

engine::Routine RoachBehavior::DeadAnimation() {
    return BossSequences::BossDeath(*this, {});
}
