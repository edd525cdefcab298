#pragma once

#include "match/EnemyPick.h"
#include "match/WaveBehavior.h"

// The stalk wave: at each wake-up every free stalking creep is thrown at the ship, 0.1 s apart.
class WaveStalk : public WaveBehavior {
public:
    float defaultCoolDown = 0.5f;

    void Action() override;
    // Also hands the wave's lunge accelerations to every live stalker.
    void SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                      BehaviorScript behaviorScript) override;
    engine::Routine Stalk(EnemyPick enemies);

    static constexpr float kOrderGap = 0.1f;
    static constexpr float kLowAccelFactor = 0.67f;
    static constexpr float kHighAccelFactor = 1.33f;

private:
    EnemyPick candidates;
};
