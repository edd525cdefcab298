/*
 * Runs the three-phase fight of the Diptera boss as routines that loop until their phase ends. The
 * phases pair the lock-on shot with the hands, then the burst with the lock-on shot, then the
 * burst with the hands. Where two attacks must not overlap, they poll handShooting or ask whether
 * the other gun is shooting. A throw begins in ShootHand, is carried out by the chained tweens of
 * ThrowHand, and reports back through a shared counter. PhaseEnd stops the loops, and the next
 * phase routine opens with a stun during which the hands' colliders are off.
 */
#include "bosses/Diptera/DipteraBehavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/framework/BossSequences.h"
#include "core/CameraShake.h"
#include "core/InGameSound.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

namespace {
// These names are the keys for Gun, GunIsShooting and Shoot, so they have to match the names the
// template gives the two guns.
const char* const kBurstGun = "RandomAimingShot";
const char* const kDipteraLockOnGun = "LinearLockOnShot";
const char* const kDipteraHandFireClip = "Boss_Fire_hand";
// The hands stop this far above the bottom edge, or this far inside a side edge.
constexpr float kBottomBand = 1.3f;
constexpr float kSideBand = 0.4f;
// The both-hand throw aims this far either side of the ship.
constexpr float kPairSpread = 0.1f;
// On landing a hand gives a little further along its throw before it flies back.
constexpr float kRecoil = 0.05f;
constexpr float kRecoilTime = 0.15f;
// Leaving the first level: straight up at this speed to this far above the screen.
constexpr float kLeaveSpeed = 4;
constexpr float kLeaveAbove = 4.5f;

// Each row ties a setting name to the float it adjusts. The phase number in a name is one higher
// than the array index, so attack1_p3cooldown lands in attack1CountDowns[2]. The burst count goes
// through a staging field because a row writes a float and the gun takes a whole number.
const BossScaling<DipteraBehavior> kDipteraScaling{
    "Diptera",
    {
        {"attack1_bulletamount", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.scaledBurstCount; }},
        {"attack1_p2cooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.attack1CountDowns[1]; }},
        {"attack1_p3cooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.attack1CountDowns[2]; }},
        {"attack2_accelspeed", &DipteraBehavior::scaledLockOnAccel},
        {"attack3_p1cooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.attack3CountDowns[0]; }},
        {"attack3_p3cooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.attack3CountDowns[2]; }},
        {"attack3_p1stepcooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.handStepCoolDowns[0]; }},
        {"attack3_p3stepcooldown", nullptr, nullptr,
         [](DipteraBehavior& b) -> float& { return b.handStepCoolDowns[2]; }},
        {"attack3_speed", &DipteraBehavior::handSpeed},
    }};

void Shake(float duration, float amount) {
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(duration, amount);
}

InGameSound* DipteraSound() {
    return InGameSound::Instance();
}

// Straight down when the target is where the hand is.
engine::Vector3 ThrowDirection(engine::Vector3 start, engine::Vector3 target) {
    // Only x and y count, and the result has length 1: from (0, 2) to (3, -2) the difference is
    // (3, -4), the length 5 and the direction (0.6, -0.8).
    engine::Vector2 d{target.x - start.x, target.y - start.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0)
        return {0, -1, 0};
    return {d.x / length, d.y / length, 0};
}

void PlayParticles(engine::Transform* hand, bool play) {
    // The fire is looked up by name under the hand; a hand without it still flies, just without
    // flames.
    engine::Transform* fire = hand->Find(kDipteraHandFireClip);
    auto* particles = fire ? fire->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!particles)
        return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}
} // namespace

engine::Vector3 DipteraBehavior::ThrowEnd(engine::Vector3 start, engine::Vector3 target, float maxX,
                                          float maxY) {
    const engine::Vector3 d = ThrowDirection(start, target);
    const float side = maxX - kSideBand;
    engine::Vector3 end{0, -maxY + kBottomBand, 0};
    // A throw level with the hand never reaches the bottom band: it ends on the side band.
    const bool level = d.y == 0;
    // Extends the line past the target down to the bottom band. With maxX 3 and maxY 5, a throw
    // from (-1, 2) at (0, -3) ends at y -3.7 and x -1 + 5.7 / 5 = 0.14. A level throw is left out
    // because it would divide by zero.
    if (!level)
        end.x = start.x + (end.y - start.y) / d.y * d.x;
    // With the same limits the side band is at 2.6. A throw from (0, 2) at (2.5, 1) would meet the
    // bottom band at x 14.25, so it is cut off at x 2.6, where y is 2 - 2.6 / 2.5 = 0.96.
    if (level || std::abs(end.x) > side) {
        end.x = target.x > 0 ? side : -side;
        end.y = start.y + d.y * (end.x - start.x) / d.x;
    }
    return end;
}

// Without a current match the answer is false, and the boss fights on through its later phases.
bool DipteraBehavior::LeavesAfterFirstPhase() {
    const MatchFace* match = MatchFace::Current();
    return match && !match->isTestShip() && !match->isEndless() && match->CurrentLevelNumber() == 1;
}

void DipteraBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (animator)
        animator->setEnabled(true);
    // DeadAnimation leaves the hand colliders off, so a spawn has to switch them on again.
    SetHandColliders(true);
}

void DipteraBehavior::SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MobBehavior::SetBossScaling(difficultScaling, myDifficult);
    // The staging fields start from the guns' own settings, so a value that Apply does not touch
    // goes back to its gun unchanged.
    scaledBurstCount = static_cast<float>(Gun(kBurstGun) ? Gun(kBurstGun)->bulletNum : 0);
    scaledLockOnAccel = Gun(kDipteraLockOnGun) ? Gun(kDipteraLockOnGun)->accelerationSpeed : 0;
    kDipteraScaling.Apply(*this, difficultScaling, myDifficult);
    // The fraction is dropped, not rounded: a scaled count of 14.9 fires 14 bullets.
    if (engine::BaseShot* burst = Gun(kBurstGun))
        burst->bulletNum = static_cast<int>(std::trunc(scaledBurstCount));
    if (engine::BaseShot* lockOn = Gun(kDipteraLockOnGun))
        lockOn->accelerationSpeed = scaledLockOnAccel;
}

void DipteraBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine DipteraBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void DipteraBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // This can cut Attack1 off in the middle of a burst, before it reaches its own clean-up. The
    // looping shoot effect and the burst sound are therefore stopped below as well.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
    if (mussoShootEffect)
        mussoShootEffect->Stop();
    if (InGameSound* sound = DipteraSound())
        sound->BossBulletSmall(false);
}

engine::Routine DipteraBehavior::Phase1Action() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack2(attack2CountDowns[0], true));
    // The last argument of both calls makes the two attacks take turns: Attack2 waits for the
    // hands, and Attack3 starts late and waits for the lock-on gun before its second hand.
    StartRoutine(Attack3(attack3CountDowns[0], handStepCoolDowns[0], false, true));
}

engine::Routine DipteraBehavior::Phase2Action() {
    // Asked once, before the stun, so that the steps before and after it follow the same decision.
    const bool leaves = LeavesAfterFirstPhase();
    if (leaves) {
        // The wave clock and, on the last wave, the ship stop as at a death; the fight is over here.
        DieCommon();
        dead = true;
    }
    co_await Stunned();
    if (leaves) {
        if (bossMovement)
            bossMovement->StopMovement();
        baseEnemy->Bob(false, true);
        engine::Transform* body = transform();
        const engine::Vector3 from = body->position();
        const engine::Vector3 to{from.x, Static::MaxY() + kLeaveAbove, 0};
        // The callback holds references to the enemy rather than to this behavior, and checks both
        // the match and the enemy again, since either may be gone by the time the flight ends.
        engine::Ref<BaseEnemy> enemy = baseEnemy;
        engine::Tweens::Move(body, to, Static::DurationFromSpeed({from.x, from.y}, {to.x, to.y}, kLeaveSpeed))
            .OnComplete([enemy] {
                if (MatchFace* match = MatchFace::Current(); match && enemy)
                    match->RemoveEnemy(enemy.get(), true);
            });
        // Returning before StartPhase means that no attack of the second phase is started during
        // the departure.
        co_return;
    }
    StartPhase();
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack1(attack1CountDowns[1]));
    StartRoutine(Attack2(attack2CountDowns[1], false));
}

engine::Routine DipteraBehavior::Phase3Action() {
    co_await Stunned();
    StartPhase();
    co_await engine::WaitForSeconds(2);
    StartRoutine(Attack1(attack1CountDowns[2]));
    StartRoutine(Attack3(attack3CountDowns[2], handStepCoolDowns[2], true, false));
}

engine::Routine DipteraBehavior::Stunned() {
    // A hand may still be flying home from the phase that just ended; with its collider off it
    // cannot hit the ship during the stun.
    SetHandColliders(false);
    co_await BossSequences::Stun(*this, {stunAnim.length});
    SetHandColliders(true);
}

engine::Routine DipteraBehavior::Attack1(float cooldownTime) {
    for (;;) {
        // The counterpart of the wait in Attack2: in the second phase both loops run, and each
        // holds back while the other's gun is shooting. In the third phase Attack2 is not started,
        // so the burst can overlap with the hands.
        co_await engine::WaitWhile([this] { return GunIsShooting(kDipteraLockOnGun); });
        if (mussoShootEffect)
            mussoShootEffect->Play();
        if (InGameSound* sound = DipteraSound())
            sound->BossBulletSmall(true);
        co_await Shoot(kBurstGun, 0);
        if (InGameSound* sound = DipteraSound())
            sound->BossBulletSmall(false);
        if (mussoShootEffect)
            mussoShootEffect->Stop();
        co_await engine::WaitForSeconds(cooldownTime);
    }
}

engine::Routine DipteraBehavior::Attack2(float coolDown, bool isSequence) {
    for (;;) {
        if (isSequence)
            co_await engine::WaitWhile([this] { return handShooting; });
        co_await engine::WaitWhile([this] { return GunIsShooting(kBurstGun); });
        // The charge effect's duration doubles as the warning time before the shot. Without an
        // effect the wait is zero seconds.
        float charge = 0;
        if (chargeEffect) {
            chargeEffect->Play();
            charge = chargeEffect->duration;
        }
        co_await engine::WaitForSeconds(charge);
        if (InGameSound* sound = DipteraSound())
            sound->BossBulletMedium();
        co_await Shoot(kDipteraLockOnGun, 0);
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine DipteraBehavior::Attack3(float coolDown, float step, bool useBothHand, bool isSequence) {
    // Gives Attack2, started just before, a head start: with the template's 0.8 second charge its
    // first shot begins before the first hand is thrown.
    if (isSequence)
        co_await engine::WaitForSeconds(1.5f);
    for (;;) {
        baseEnemy->Bob(false, true);
        // Raised for the length of each throw; in the first phase this is what keeps Attack2 from
        // beginning a new charge.
        handShooting = true;
        // Sized, not braced: a braced list's array cannot live in a routine's frame.
        co_await ShootHand(std::vector<engine::Transform*>(1, hands[0]), std::vector(1, ShipPosition()), 1);
        handShooting = false;
        co_await engine::WaitForSeconds(step);
        if (isSequence)
            co_await engine::WaitWhile([this] { return GunIsShooting(kDipteraLockOnGun); });
        handShooting = true;
        co_await ShootHand(std::vector<engine::Transform*>(1, hands[1]), std::vector(1, ShipPosition()), 2);
        if (useBothHand) {
            co_await engine::WaitForSeconds(step);
            // Both targets come from a single reading of the ship's position, so the pair stays
            // centred on it: a ship at x 1 gets hands aimed at 0.9 and 1.1.
            std::vector<engine::Vector3> targets(2, ShipPosition());
            targets[0].x -= kPairSpread;
            targets[1].x += kPairSpread;
            co_await ShootHand(std::vector<engine::Transform*>(hands.begin(), hands.end()),
                               std::move(targets), 3);
        }
        baseEnemy->Bob(true, false);
        handShooting = false;
        co_await engine::WaitForSeconds(coolDown);
    }
}

engine::Routine DipteraBehavior::ShootHand(std::vector<engine::Transform*> throwHands,
                                           std::vector<engine::Vector3> targetPosition, int animIndex) {
    // The body stands still for the whole throw, so the mounts the hands return to do not swing
    // away under them.
    if (bossMovement)
        bossMovement->PauseMovement();
    baseEnemy->PlayAnimationState(AnimatorState::Attack, animIndex, true, true, false);
    // animIndex counts from 1 and the clip arrays from 0. The targets were fixed before this
    // wind-up, which gives the ship that long to move out of the line.
    co_await engine::WaitForSeconds(handAttackClips[animIndex - 1].length);
    // Shared with the hands' tweens, which outlive this routine when a phase ends mid-throw.
    auto returned = std::make_shared<size_t>(0);
    if (InGameSound* sound = DipteraSound())
        sound->BossClawThrough();
    // targetPosition needs an entry for each hand, paired by index.
    for (size_t i = 0; i < throwHands.size(); ++i)
        ThrowHand(throwHands[i], targetPosition[i], returned);
    const size_t thrown = throwHands.size();
    // A lambda made in a co_await is destroyed twice: it captures the count's address, which needs
    // no destructor, while the frame keeps the count alive.
    const size_t* count = returned.get();
    co_await engine::WaitUntil([count, thrown] { return *count >= thrown; });
    // The wind-up animation loops while the hands are out and is released once the last one is
    // back.
    baseEnemy->ExitAttackLoop();
    if (const float recovery = handAttackEndClips[animIndex - 1].length; recovery > 0)
        co_await engine::WaitForSeconds(recovery);
    if (bossMovement)
        bossMovement->PlayMovement();
}

void DipteraBehavior::ThrowHand(engine::Transform* hand, engine::Vector3 target,
                                const std::shared_ptr<size_t>& returned) {
    engine::Ref<engine::Transform> parent = hand->parent();
    const engine::Vector3 start = hand->position();
    // Detached with its world position kept, so the hand flies a straight line on the screen and
    // does not follow the body's motion.
    hand->SetParent(nullptr, true);
    const engine::Vector3 d = ThrowDirection(start, target);
    const engine::Vector3 end = ThrowEnd(start, target, maxX, maxY);
    const float time = Static::DurationFromSpeed({start.x, start.y}, {end.x, end.y}, handSpeed);
    PlayParticles(hand, true);
    const engine::Vector3 path[] = {start, end};
    engine::Ref<engine::Transform> handRef = hand;
    MoveObject(hand, path, time, [this, handRef, parent, d, time, returned] {
        if (!handRef)
            return;
        engine::Transform* h = handRef.get();
        Shake(0.1f, 0.3f);
        // Back under its mount before the recoil, so the remaining moves are in local space and
        // end at the mount even if the body has shifted meanwhile.
        if (parent)
            h->SetParent(parent.get(), true);
        const engine::Vector3 local = h->localPosition();
        const engine::Vector3 recoil[] = {local, local + d * kRecoil};
        MoveObjectLocal(h, recoil, kRecoilTime, [this, handRef, time, returned] {
            if (!handRef)
                return;
            engine::Transform* back = handRef.get();
            engine::Tweens::LocalRotate(back, 0, time);
            // The mount's origin is the hand's rest position. The way home takes as long as the
            // way out: with a time of 1.2 seconds the full throw lasts 1.2 + 0.15 + 1.2 = 2.55
            // seconds.
            const engine::Vector3 home[] = {back->localPosition(), engine::Vector3{}};
            MoveObjectLocal(back, home, time, engine::PathType::Linear, engine::Ease::InQuad,
                            [handRef, returned] {
                                if (handRef)
                                    PlayParticles(handRef.get(), false);
                                // Counted at the very end of the chain, so ShootHand does not go
                                // on while a hand is still on its way.
                                ++*returned;
                            });
        });
    });
}

engine::Routine DipteraBehavior::DeadAnimation() {
    SetHandColliders(false);
    co_await BossSequences::BossDeath(*this, {});
}

void DipteraBehavior::SetHandColliders(bool fighting) {
    // A hand that is not fighting reports no contact: its collider is switched off.
    for (const auto& collider : handColliders)
        if (collider)
            collider->setEnabled(fighting);
}

engine::Vector3 DipteraBehavior::ShipPosition() const {
    const MatchFace* match = MatchFace::Current();
    const engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    // Without a ship the hands aim at the middle of the bottom edge, so a throw still has a
    // target.
    return ship ? ship->position() : engine::Vector3{0, -Static::MaxY(), 0};
}
