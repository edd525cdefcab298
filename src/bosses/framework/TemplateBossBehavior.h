#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/render/Animator.h"

// The boss behaviour in its plainest form: three phases with a stun between them, and the boss death;
// a boss written on it starts its attack loops where each phase routine arms its hit boxes. It fights with
// the framework's phases and hit boxes and shoots nothing.
class TemplateBossBehavior : public BossFightBehavior {
public:
    engine::AnimationClip deadAnim;
    // Its length is how long the stun between phases lasts.
    engine::AnimationClip stunAnim;

    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned();
    engine::Routine DeadAnimation() override;

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // A later phase: the stun, then the phase's hit boxes armed, then a rest.
    engine::Routine StunnedPhase(float rest);
};
