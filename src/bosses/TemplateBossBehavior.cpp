/*
 * Drives a boss through up to three phases: the current index picks the routine to start, and the
 * end of a phase stops it. The phase actions here only open the phase and rest, the later two
 * after a stun. Hits, broken parts and death go through the base class first, and then add sound,
 * the death animation and the quest count.
 */
#include "bosses/TemplateBossBehavior.h"

#include "bosses/BossMovement.h"
#include "bosses/BossSequences.h"
#include "core/InGameSound.h"
#include "enemies/BaseEnemy.h"
#include "progression/QuestDataCollection.h"

void TemplateBossBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    if (bossMovement)
        bossMovement->StartMovement(BossMovementType::Swing);
    baseEnemy->Bob(true, false);
}

void TemplateBossBehavior::StartNewPhase() {
    switch (currentPhaseIndex) {
    case 0:
        StartRoutine(Phase1Action());
        break;
    case 1:
        StartRoutine(Phase2Action());
        break;
    case 2:
        StartRoutine(Phase3Action());
        break;
    default:
        break; // the template check allows no fourth phase
    }
}

void TemplateBossBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
}

void TemplateBossBehavior::HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox) {
    MobBehavior::HitBoxBroken(damagedPart, hitBox);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossPartExplode();
}

void TemplateBossBehavior::TakeDamage(float damage) {
    MobBehavior::TakeDamage(damage);
    if (InGameSound* sound = InGameSound::Instance())
        sound->BossGetHit();
}

void TemplateBossBehavior::BossDie() {
    MobBehavior::BossDie();
    // Started, not awaited, so the kill below is counted at once and not when the animation ends.
    // A later PhaseEnd would stop this routine along with the others.
    StartRoutine(DeadAnimation());
    QuestDataCollection::KillBoss();
}

engine::Routine TemplateBossBehavior::Phase1Action() {
    StartPhase();
    co_await engine::WaitForSeconds(1);
    co_await engine::NextFrame{};
}

engine::Routine TemplateBossBehavior::Phase2Action() {
    co_await StunnedPhase(1);
}

engine::Routine TemplateBossBehavior::Phase3Action() {
    co_await StunnedPhase(2);
}

// The phase opens only after the stun has run out. The rest, 1 or 2 seconds, follows StartPhase.
engine::Routine TemplateBossBehavior::StunnedPhase(float rest) {
    co_await Stunned();
    StartPhase();
    co_await engine::WaitForSeconds(rest);
    co_await engine::NextFrame{};
}

engine::Routine TemplateBossBehavior::Stunned() {
    co_await BossSequences::Stun(*this, {stunAnim.length});
}

engine::Routine TemplateBossBehavior::DeadAnimation() {
    co_await BossSequences::BossDeath(*this, {});
}
