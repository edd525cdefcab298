/*
 * Adds what bosses share on top of MobBehavior: hits, broken parts and death run the base step
 * first and then their own sound, routine or event. The boss class supplies the routines through
 * PhaseAction and DeadAnimation.
 */
#include "bosses/framework/BossFightBehavior.h"

#include "bosses/framework/BossMovement.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"

#include "engine/render/Animator.h"

void BossFightBehavior::StartNewPhase() {
    StartRoutine(PhaseAction(currentPhaseIndex));
}

void BossFightBehavior::HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox) {
    MobBehavior::HitBoxBroken(damagedPart, hitBox);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossPartExplode();
}

void BossFightBehavior::TakeDamage(float damage) {
    MobBehavior::TakeDamage(damage);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossGetHit();
}

void BossFightBehavior::BossDie() {
    MobBehavior::BossDie();
    StartRoutine(DeadAnimation());
    // Published right after the routine is started, without waiting for the death sequence to
    // finish.
    EventDispatcher::Publish(BossKilled{});
}

void BossFightBehavior::StartSwingAndBob() {
    // A boss without a movement component still bobs.
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void BossFightBehavior::PlayEntryLoop(bool withStart) {
    if (animator)
        animator->setEnabled(true);
    baseEnemy->PlayAnimationState(AnimatorState::Action, 1, true, true, withStart);
}
