/*
 * Drives a mini-boss that moves and dies but does not shoot. Starting the behaviour sets the idle
 * animation, the swing and the bob; the phase then starts two routines that only wait and end.
 * Death stops every routine, plays the shared death sequence and announces the kill.
 */
#include "bosses/minibosses/Unarmed/NewMiniBossBihavior.h"

#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossSequences.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"

void NewMiniBossBihavior::StartBehavior() {
    MinibossBehavior::StartBehavior();
    baseEnemy->PlayAnimationState(AnimatorState::Idle, true);
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void NewMiniBossBihavior::StartNewPhase() {
    StartRoutine(Phase1());
}

engine::Routine NewMiniBossBihavior::Phase1() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    StartRoutine(Attack1(0.5f, false));
    co_await engine::WaitForSeconds(0.5f);
    StartRoutine(Attack2(5, false));
}

engine::Routine NewMiniBossBihavior::Attack1(float coolDown, bool /*loop*/) {
    co_await engine::WaitForSeconds(coolDown);
}

engine::Routine NewMiniBossBihavior::Attack2(float coolDown, bool /*loop*/) {
    co_await engine::WaitForSeconds(coolDown);
}

void NewMiniBossBihavior::TakeDamage(float /*damage*/) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossGetHit();
}

void NewMiniBossBihavior::BossDie() {
    MinibossBehavior::BossDie();
    StopAll();
    // Has to follow StopAll, which would otherwise stop this routine along with the rest.
    StartRoutine(DeadAnimation());
    // Published as the death animation starts, not when it ends, so listeners must not take the
    // body to be gone.
    EventDispatcher::Publish(MiniBossKilled{});
}

void NewMiniBossBihavior::StopAll() {
    StopAllRoutines();
    baseEnemy->ExitAttackLoop();
    baseEnemy->ExitActionLoop();
}

engine::Routine NewMiniBossBihavior::DeadAnimation() {
    co_await BossSequences::MiniBossDeath(*this, {});
}
