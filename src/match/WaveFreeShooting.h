#pragma once

#include "match/EnemyPick.h"
#include "match/WaveBehavior.h"

// The shooting of a free wave: enemies crossing the screen fire as they pass, picked at random among
// the free creeps on screen away from the side edges.
class WaveFreeShooting : public WaveBehavior {
public:
    int bulletLimit = 0;
    float defaultCoolDown = 0;
    float behaviourModifier = 1;
    float maxX = 0, minX = 0;

    void Start() override;
    void Action() override;
    void SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                      BehaviorScript behaviorScript) override;
    engine::Routine StartAttack(EnemyPick enemies);

    static constexpr float kEdgeMargin = 1.5f;

private:
    EnemyPick candidates;
};
