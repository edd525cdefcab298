/*
 * Changes a boss's clips by handing the animator a fresh override set for each phase, made of the
 * shared slots plus that phase's idle. SpawnBoss installs the first set and starts the entry loop.
 * Stunned bridges two phases: it halts movement, plays the stun and the opening for the length of
 * their clips, swaps the idle, and then initialises the hit boxes of the phase currentPhase points
 * to by that time.
 */
#include "bosses/framework/PhaseClipsBossBehavior.h"

#include "bosses/framework/BossMovement.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/Transform.h"

#include <memory>
#include <string>

void PhaseClipsBossBehavior::SpawnBoss() {
    MobBehavior::SpawnBoss();
    if (!baseEnemy)
        return;
    SetPhase1Animation();
    PlayEntryLoop(entryHasStart_);
}

void PhaseClipsBossBehavior::SetDefaultAnim(engine::AnimatorOverrides& aoc) const {
    aoc.clips["Action1"] = startIntro;
    aoc.clips["ActionEnd1"] = startPhaseAnims[0];
    aoc.clips["Action2"] = startPhaseAnims[1];
    aoc.clips["Action3"] = startPhaseAnims[2];
    aoc.clips["Die"] = deadAnim;
    aoc.clips["Stunned"] = stunAnims[0];
    aoc.clips["Stunned2"] = stunAnims[1];
}

void PhaseClipsBossBehavior::SetPhaseAnimation(int phase) {
    if (!animator)
        return;
    auto aoc = std::make_shared<engine::AnimatorOverrides>();
    SetDefaultAnim(*aoc);
    aoc->clips["Idle"] = idleAnims[static_cast<size_t>(phase)];
    animator->setOverrides(std::move(aoc));
}

engine::Routine PhaseClipsBossBehavior::Stunned(int stunAnimIndex, int changeAnimIndex) {
    if (bossMovement)
        bossMovement->PauseMovement();
    baseEnemy->Bob(false, true);
    baseEnemy->PlayAnimationState(AnimatorState::Stunned, stunAnimIndex, false, false, false);
    PlayEffect(bossExplodePhase, transform()->position());
    co_await engine::WaitForSeconds(stunAnims[static_cast<size_t>(stunAnimIndex)].length);
    // With 2, the slot Action2 plays for the length of startPhaseAnims[1], the clip put in that
    // slot, and then idleAnims[1] becomes the idle. Other values skip the opening and keep the
    // present idle.
    if (changeAnimIndex == 2 || changeAnimIndex == 3) {
        baseEnemy->PlayAnimationState(AnimatorState::Action, changeAnimIndex, true, false, false);
        co_await engine::WaitForSeconds(startPhaseAnims[static_cast<size_t>(changeAnimIndex - 1)].length);
        SetPhaseAnimation(changeAnimIndex - 1);
        baseEnemy->ExitActionLoop();
    }
    for (const std::string& name : currentPhase->hitBoxNames)
        ActiveInvulnerableHitBox(name);
    if (bossMovement)
        bossMovement->PlayMovement();
    baseEnemy->Bob(true, true);
}
