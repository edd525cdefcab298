#pragma once

#include "bosses/framework/MobBehavior.h"

// What every campaign boss adds to the phase framework in the same way: a hit and a broken part are
// heard, each phase starts its own routine, and most bosses open their fight swinging and bobbing.
class BossFightBehavior : public MobBehavior {
public:
    void StartNewPhase() override;
    void HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox) override;
    void TakeDamage(float damage) override;
    // The framework's end of the fight, then the boss's own death sequence, and the kill counted.
    void BossDie() override;
    virtual engine::Routine DeadAnimation() = 0;

protected:
    // The routine that runs phase `phaseIndex` (0 for the first); the template check allows no more
    // phases than MaxPhases, so an index past the boss's routines never comes.
    virtual engine::Routine PhaseAction(int phaseIndex) = 0;
    // The side-to-side swing and the bob that most bosses fight with.
    void StartSwingAndBob();
    // The entry clip on the switched-on animator, looping while the wave brings the boss in; the first
    // phase ends the loop. `withStart`: the entry opens with a clip of its own first.
    void PlayEntryLoop(bool withStart = false);
    // The usual PhaseAction: the boss's Phase1Action, Phase2Action and Phase3Action in turn.
    template <class Boss> static engine::Routine ByPhase(Boss& boss, int phaseIndex) {
        if (phaseIndex == 0)
            return boss.Phase1Action();
        return phaseIndex == 1 ? boss.Phase2Action() : boss.Phase3Action();
    }
};
