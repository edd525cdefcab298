/*
 * Runs the Yellow fight as looping attacks that take turns: each waits until the others' flags are
 * down, then raises its own. The first stage loops the middle gun's spread and the side guns'
 * alternating shots. At half health TakeDamage lets the running turns finish, and Phase2 then
 * restarts both with the shard attack in front. The shard attack's state is static because the
 * shards share it, so it outlives a single fight and is reset at the start of the next.
 */
#include "bosses/minibosses/Yellow/MiniBossYellowBihavior.h"

#include "arena/MatchFace.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossSequences.h"
#include "bosses/minibosses/Yellow/MiniBossCheckInAttack3.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"

#include "engine/render/Animator.h"
#include "engine/shots/BaseShot.h"

namespace {
constexpr float kPatternSwitch = 0.5f; // the main hit box's health share that brings the shards
constexpr const char* kMainHitBox = "HitBox";
constexpr const char* kShardClip = "Attack1"; // the clip whose event fires the shards
} // namespace

void MiniBossYellowBihavior::Start() {
    MinibossBehavior::Start();
    if (animator)
        animator->setEnabled(true);
}

void MiniBossYellowBihavior::StartBehavior() {
    // The previous Yellow's death left this true, and shards fired now would break at once if it
    // stayed so.
    MiniBossCheckInAttack3::miniBossYellowIsDestroy = false;
    MinibossBehavior::StartBehavior();
    if (animator)
        animator->SetBool("Flying", false);
    // The middle gun's spread is aimed at the ship.
    if (MatchFace* match = MatchFace::Current())
        attackGunMiddle->targetTransform = match->ShipTransform();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void MiniBossYellowBihavior::StartNewPhase() {
    m_ListCoroutine.clear();
    attack1Shooting = attack2Shooting = false;
    // Left true by a fight that ended during a shard attack, it would keep Attack1 and Attack2
    // waiting.
    MiniBossCheckInAttack3::inAttack3 = false;
    StartRoutine(Phase1());
}

engine::Routine MiniBossYellowBihavior::Phase1() {
    StopAllCoroutine();
    inPhase1 = loopAttack = true;
    StartPhase();
    co_await engine::WaitForSeconds(1);
    // Seven bullets 7 degrees apart span 6 x 7 = 42 degrees. Two waves at 0.2 s and a 2 s
    // cool-down make 2.4 s a turn when no other attack holds it up.
    m_ListCoroutine.push_back(StartRoutine(Attack1(2, 2, 0.2f, 7, 7)));
    co_await engine::WaitForSeconds(0.5f);
    m_ListCoroutine.push_back(StartRoutine(Attack2(5, 5, 8)));
}

void MiniBossYellowBihavior::TakeDamage(float /*damage*/) {
    if (inPhase1 && HitBoxHealthLeft(kMainHitBox) <= kPatternSwitch) {
        // Lowered at once so that the hits that follow do not start Phase2 again.
        inPhase1 = false;
        // The attacks test this only at the end of a turn, so a turn under way still completes.
        loopAttack = false;
        StartRoutine(Phase2());
    }
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossGetHit();
}

engine::Routine MiniBossYellowBihavior::Phase2() {
    co_await engine::WaitUntil(
        [this] { return !attack1Shooting && !attack2Shooting && !MiniBossCheckInAttack3::inAttack3; });
    // Attacks in their cool-down are still alive at this point. They must go before loopAttack is
    // raised again, or they would loop on beside the new ones.
    StopAllCoroutine();
    loopAttack = true;
    StartRoutine(Attack3(15, 3));
    co_await engine::WaitForSeconds(2);
    StartRoutine(Attack1(2, 2, 0.2f, 7, 7));
    co_await engine::WaitForSeconds(3);
    StartRoutine(Attack2(5, 5, 8));
}

engine::Routine MiniBossYellowBihavior::Attack1(float coolDown, int waveNum, float timeBetweenWave,
                                                int bulletNum, int betweenAngle) {
    do {
        co_await engine::WaitUntil([this] { return !attack2Shooting && !MiniBossCheckInAttack3::inAttack3; });
        attack1Shooting = true;
        attackGunMiddle->bulletNum = bulletNum;
        attackGunMiddle->betweenAngle = static_cast<float>(betweenAngle);
        for (int i = 0; i < waveNum; ++i) {
            FireWithMuzzle(attackGunMiddle);
            co_await engine::WaitForSeconds(timeBetweenWave);
        }
        // Lowered before the cool-down, which gives the other attacks the gap to fire in.
        attack1Shooting = false;
        co_await engine::WaitForSeconds(coolDown);
    } while (loopAttack);
}

engine::Routine MiniBossYellowBihavior::Attack2(float coolDown, int bulletNum, int turnShot) {
    do {
        co_await engine::WaitUntil([this] { return !attack1Shooting && !MiniBossCheckInAttack3::inAttack3; });
        attack2Shooting = true;
        attackGunLeft->bulletNum = bulletNum;
        attackGunRight->bulletNum = bulletNum;
        if (animator)
            animator->SetBool("Flying", true);
        baseEnemy->PlayAnimationState(AnimatorState::Attack, 2, false, false, false);
        co_await engine::WaitForSeconds(1.5f);
        // Eight shots alternate, four a side. With the 1.5 s lead-in and the 1 s close, the turn
        // holds the others off for 1.5 + 8 x 0.75 + 1 = 8.5 s.
        for (int i = 0; i < turnShot; ++i) {
            const bool left = i % 2 == 0;
            baseEnemy->PlayAnimationState(AnimatorState::Attack, left ? 3 : 4, false, false, false);
            FireWithMuzzle(left ? attackGunLeft : attackGunRight);
            co_await engine::WaitForSeconds(0.75f);
        }
        baseEnemy->PlayAnimationState(AnimatorState::Attack, 5, false, false, false);
        if (animator)
            animator->SetBool("Flying", false);
        co_await engine::WaitForSeconds(1);
        attack2Shooting = false;
        co_await engine::WaitForSeconds(coolDown);
    } while (loopAttack);
}

engine::Routine MiniBossYellowBihavior::Attack3(float coolDown, int bulletNum) {
    do {
        co_await engine::WaitUntil([this] { return !attack1Shooting && !attack2Shooting; });
        MiniBossCheckInAttack3::inAttack3 = true;
        // Reset before anything is fired, because the shards of this turn count against these
        // values.
        MiniBossCheckInAttack3::COUNT_BULLET = 0;
        MiniBossCheckInAttack3::SUM_BULLET = bulletNum;
        attackGunShardLeft->bulletNum = bulletNum;
        attackGunShardRight->bulletNum = bulletNum;
        // The top gun gets twice the count: for bulletNum 3 the guns are set to 3 + 3 + 6 = 12
        // shards.
        attackGunShardTop->bulletNum = 2 * bulletNum;
        // Without the clip's event the turn would never end: the wait fires the shards itself.
        shootAttack3.Arm([this] { FireShards(); });
        // Played only after Arm, so the clip's event finds the callback in place.
        baseEnemy->PlayAnimationState(AnimatorState::Attack, 1, false, false, false);
        StartRoutine(shootAttack3.Wait(AnimationEventWait::TimeoutFor(animator, kShardClip)));
        // The wait for the event runs as its own routine, so the cool-down counts from the start
        // of the clip and not from the shots.
        co_await engine::WaitForSeconds(coolDown);
    } while (loopAttack);
}

// Raises the armed wait instead of calling FireShards, so the clip's event and the timeout share
// one path.
void MiniBossYellowBihavior::ShotAttack3() {
    shootAttack3.Raise();
}

void MiniBossYellowBihavior::FireShards() {
    FireWithMuzzle(attackGunShardLeft);
    FireWithMuzzle(attackGunShardRight);
    FireWithMuzzle(attackGunShardTop);
}

// Stops only the routines Phase1 put in the list. Those started by Phase2 are not in it and end
// with StopAllRoutines in StopAll.
void MiniBossYellowBihavior::StopAllCoroutine() {
    for (engine::RoutineHandle& handle : m_ListCoroutine)
        StopRoutine(handle);
    m_ListCoroutine.clear();
}

void MiniBossYellowBihavior::StopAll() {
    StopAllRoutines();
    baseEnemy->ExitAttackLoop();
    baseEnemy->ExitActionLoop();
    MiniBossCheckInAttack3::miniBossYellowIsDestroy = true;
}

void MiniBossYellowBihavior::BossDie() {
    MinibossBehavior::BossDie();
    StopAll();
    // Started after StopAll, which would otherwise end it too.
    StartRoutine(DeadAnimation());
    EventDispatcher::Publish(MiniBossKilled{});
}

engine::Routine MiniBossYellowBihavior::DeadAnimation() {
    co_await BossSequences::MiniBossDeath(*this, {});
}
