/*
 * Swaps a boss's clips by phase, each time building a fresh override set from the common clips
 * plus that phase's idle. SpawnBoss sets the first phase's clips before it starts the entry loop.
 */
#include "bosses/PhaseClipsBossBehavior.h"

#include "enemies/BaseEnemy.h"

#include <memory>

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
    // The phase counts from zero and must be a valid index into the idle clips.
    aoc->clips["Idle"] = idleAnims[static_cast<size_t>(phase)];
    animator->setOverrides(std::move(aoc));
}
