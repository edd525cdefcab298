#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/render/Animator.h"

#include <array>

// A boss whose idle clip changes with each phase: an override set holds its entry, phase openings,
// death and two stuns, and the phase's own idle.
class PhaseClipsBossBehavior : public BossFightBehavior {
public:
    engine::AnimationClip deadAnim;
    engine::AnimationClip startIntro;
    // The end of the entry, and the openings of phases 2 and 3.
    std::array<engine::AnimationClip, 3> startPhaseAnims;
    std::array<engine::AnimationClip, 3> idleAnims;
    std::array<engine::AnimationClip, 2> stunAnims;

    // The entry, as the wave readies the boss: phase 1's clips, and the entry clip looping until the
    // fight starts.
    void SpawnBoss() override;
    void SetPhase1Animation() { SetPhaseAnimation(0); }
    // The slots every phase shares; the phase's own idle is set by SetPhaseAnimation.
    void SetDefaultAnim(engine::AnimatorOverrides& aoc) const;

protected:
    // `entryHasStart`: the entry clip opens with a start clip of its own.
    explicit PhaseClipsBossBehavior(bool entryHasStart) : entryHasStart_(entryHasStart) {}
    void SetPhaseAnimation(int phase);
    // The stun between phases: the stun clip, then the new phase's opening (`changeAnimIndex` 2 or 3)
    // inside it and its idle swapped in before the boss moves again; the new hit boxes come up at its end.
    engine::Routine Stunned(int stunAnimIndex, int changeAnimIndex);

private:
    bool entryHasStart_;
};
