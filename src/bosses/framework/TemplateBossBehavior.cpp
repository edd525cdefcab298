/*
 * Supplies the default routines of a three-phase boss. Phase 1 arms its hit boxes at once, while
 * phases 2 and 3 go through a stun first and then rest for 1 or 2 seconds. Each phase's routines
 * end with it, because PhaseEnd stops them all.
 */
#include "bosses/framework/TemplateBossBehavior.h"

#include "bosses/framework/BossSequences.h"
#include "enemies/BaseEnemy.h"

void TemplateBossBehavior::StartBehavior() {
    MobBehavior::StartBehavior();
    StartSwingAndBob();
}

engine::Routine TemplateBossBehavior::PhaseAction(int phaseIndex) {
    return ByPhase(*this, phaseIndex);
}

void TemplateBossBehavior::PhaseEnd() {
    MobBehavior::PhaseEnd();
    // Also cuts off an EnableHitBox still waiting out its delay. MobBehavior::TakeDamage calls
    // this before it starts the next phase, whose routines are therefore untouched.
    StopAllRoutines();
    baseEnemy->PlayAnimationState(AnimatorState::Idle);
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
