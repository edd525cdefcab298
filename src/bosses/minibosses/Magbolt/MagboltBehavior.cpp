/*
 * Runs the fight as endless routines around two lists: stones holds the whole ring, readyStones
 * queues those that may fire. SpawnStone switches on one hidden stone at a time and queues it when
 * its gather clip has run. The attack loops all take from the front of that queue, so they compete
 * for the same stones, and a stone that has fired hides itself and becomes free again. TakeDamage
 * changes the pace and adds the third loop; BossDie stops the routines and returns the ring to the
 * pool.
 */
#include "bosses/minibosses/Magbolt/MagboltBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "bosses/minibosses/Magbolt/MagboltStone.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "core/EventDispatcher.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/BaseShot.h"

namespace {
// A pointer to member cannot name one element of an array, so the cool-down rows reach theirs
// through a function that returns a reference.
const BossScaling<MagboltBehavior> kMagboltScaling{
    "Magbolt",
    {
        {"attack1_bulletaccel", &MagboltBehavior::attack1BulletAccel},
        {"attack1_cooldownp1", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack1CoolDowns[0]; }},
        {"attack1_cooldownp2", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack1CoolDowns[1]; }},
        {"attack2_bulletaccel", &MagboltBehavior::attack2BulletAccel},
        {"attack2_cooldownp1", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack2CoolDowns[0]; }},
        {"attack2_cooldownp2", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack2CoolDowns[1]; }},
        {"attack3_bulletaccel", &MagboltBehavior::attack3BulletAccel},
        {"attack3_cooldownp1", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack3CoolDowns[0]; }},
        {"attack3_cooldownp2", nullptr, nullptr,
         [](MagboltBehavior& b) -> float& { return b.attack3CoolDowns[1]; }},
    }};
constexpr const char* kMagboltMainHitBox = "HitBox";
constexpr const char* kStonePath = "Bullets/BossBullet/";
constexpr float kMagboltStageSwitch = 0.5f;
} // namespace

void MagboltBehavior::Start() {
    MinibossBehavior::Start();
    // Degrees for one physics step, worked out once: with a step of 0.02 s, 100 degrees per second
    // makes 2 degrees per step.
    stoneRotateSpeed = engine::Time::fixedDeltaTime() * kRingTurn;
}

void MagboltBehavior::FixedUpdate() {
    if (stoneContainer)
        stoneContainer->setLocalRotationZ(stoneContainer->localRotationZ() + stoneRotateSpeed);
}

void MagboltBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    kMagboltScaling.Apply(*this, difficultScaling, myDifficult);
}

void MagboltBehavior::StartBehavior() {
    engine::Transform* ship = MatchFace::Current() ? MatchFace::Current()->ShipTransform() : nullptr;
    engine::Vector2 u{0, 1};
    // Three stones turn u by 120 degrees at a time from straight up: one stone sits at (0, 2), the
    // other two at y = -1 and about 1.73 to either side. Normalizing u keeps rounding errors from
    // changing the radius.
    for (int i = 0; i < stoneCount; ++i) {
        engine::GameObject* object = Pooling::Instance()->SpawnObject(magboltStoneName, kStonePath);
        object->transform()->SetParent(stoneContainer, false);
        object->transform()->setLocalPosition({kRingRadius * u.x, kRingRadius * u.y, 0});
        object->transform()->setLocalScale({1, 1, 1});
        // Hidden means free: SpawnStone looks for inactive stones, so the ring starts out empty
        // and fills one by one.
        object->SetActive(false);
        auto* stone = object->GetComponent<MagboltStone>();
        for (engine::BaseShot* shot : {stone->lockOnShot.get(), stone->spreadShot.get()})
            shot->targetTransform = ship;
        stones.emplace_back(stone);
        u = Static::VectorByRotateAngle(360.0f / static_cast<float>(stoneCount), u).normalized();
    }
    // Comes after the ring is filled, because the base starts the phase and with it SpawnStone,
    // which walks the stones list.
    MinibossBehavior::StartBehavior();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void MagboltBehavior::StartNewPhase() {
    StartRoutine(Phase1());
}

engine::Routine MagboltBehavior::Phase1() {
    // Resets the phase and arms its hit boxes by the base's steps. Calling StartNewPhase here
    // would start Phase1 over and over.
    StartPhase();
    inPhase1 = true;
    StartRoutine(SpawnStone());
    attack1CoolDown = attack1CoolDowns[0];
    attack2CoolDown = attack2CoolDowns[0];
    // Attack1 opens 1.5 s into the phase and Attack2 at 2.5 s, each as soon as a stone is ready.
    co_await engine::WaitForSeconds(1.5f);
    StartRoutine(Attack1());
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack2());
}

engine::Routine MagboltBehavior::SpawnStone() {
    while (true) {
        // The loop keeps its place in the list across the wait below, so stones must not grow or
        // shrink while this routine runs.
        for (const auto& stone : stones)
            if (stone && !stone->gameObject()->activeSelf()) {
                stone->gameObject()->SetActive(true);
                co_await engine::WaitForSeconds(stone->gatherClip.length);
                // Queued only now, so no attack can take a stone that is still gathering. The
                // break then limits each pass to one stone, with the cool-down before the next.
                readyStones.push_back(stone);
                break;
            }
        co_await engine::WaitForSeconds(spawnStoneCoolDown);
    }
}

engine::Routine MagboltBehavior::Attack1() {
    co_await AttackLoop(&MagboltStone::Attack1, attack1BulletAccel, attack1CoolDown);
}

engine::Routine MagboltBehavior::Attack2() {
    co_await AttackLoop(&MagboltStone::Attack2, attack2BulletAccel, attack2CoolDown);
}

engine::Routine MagboltBehavior::Attack3() {
    co_await AttackLoop(&MagboltStone::UltimateAttack, attack3BulletAccel, attack3CoolDown);
}

// accel and coolDown refer to the behaviour's members and are read anew on each pass, so new stage
// values apply without restarting the loop. A cool-down already running keeps its old length.
engine::Routine MagboltBehavior::AttackLoop(void (MagboltStone::*fire)(float), const float& accel,
                                            const float& coolDown) {
    while (true) {
        co_await engine::WaitUntil([this] { return !readyStones.empty(); });
        // Copied before the erase, after which a reference would point at the next stone in the
        // queue. With no wait between the two steps, two loops cannot take the same stone.
        engine::Ref<MagboltStone> stone = readyStones.front();
        readyStones.erase(readyStones.begin());
        if (stone)
            (stone.get()->*fire)(accel);
        co_await engine::WaitForSeconds(coolDown);
    }
}

void MagboltBehavior::TakeDamage(float /*damage*/) {
    const MiniBossHitBox* main = HitBox(kMagboltMainHitBox);
    // The hit box has already lost the health when this is called, so the share includes the
    // current hit. inPhase1 lets the switch happen once: the first two loops pick up their new
    // cool-downs, and the third starts here.
    if (main && main->health.GetHealthLeftPercent() <= kMagboltStageSwitch && inPhase1) {
        inPhase1 = false;
        attack1CoolDown = attack1CoolDowns[1];
        attack2CoolDown = attack2CoolDowns[1];
        attack3CoolDown = attack3CoolDowns[1];
        StartRoutine(Attack3());
    }
    MiniBossRoutines::HitSound();
}

void MagboltBehavior::BossDie() {
    MinibossBehavior::BossDie();
    // Comes before the lists are cleared, since the routines still use them, and before
    // DeadAnimation starts, which would otherwise be stopped too.
    StopAllRoutines();
    readyStones.clear();
    for (const auto& stone : stones)
        if (stone)
            Pooling::Instance()->ReturnObject(stone->gameObject()->name(), stone->gameObject(), 0);
    stones.clear();
    StartRoutine(DeadAnimation());
    EventDispatcher::Publish(MiniBossKilled{});
}

engine::Routine MagboltBehavior::DeadAnimation() {
    co_await BossSequences::MiniBossDeath(*this, {});
}
