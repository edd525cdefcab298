#pragma once

#include "match/EnemyPick.h"
#include "match/WaveBehavior.h"

#include "engine/math/Vector.h"

#include <any>
#include <array>
#include <vector>

// The formation's dives: at each wake-up free creeps in their places are sent on single dives, the
// kind drawn by weight from the wave's dive kinds; the train, stick and last dives are group
// manoeuvres that the match does not call.
class WaveDive : public WaveBehavior {
public:
    int divingLimit = 0;
    float defaultCoolDown = 0;
    float diveAmountMod = 1, diveSpeedMod = 1;
    float diveSpeed = 0;
    // The wave's dive kinds in the order it named them, each once.
    std::vector<BehaviorType> diveTypes;
    // By kind, the running total of the weights up to it in diveTypes (a fixed room: a wave's change
    // of difficulty sets it in play).
    std::array<int, kBehaviorTypeCount> diveChoosenRate{};
    int totalRandomValue = 0;
    bool groupDive = false;
    bool groupDiving = false;
    std::vector<engine::Ref<BaseEnemy>> divingEnemies;

    void Start() override;
    void StopWaveBehavior() override;
    void Action() override;
    void SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                      BehaviorScript behaviorScript) override;
    void PrepareForWave() override { diveTypes.clear(); }
    // A repeated kind is kept once: the weights count each kind once.
    void NameInWave(BehaviorType entry) override;

    void SetModifier(BehaviorScript behaviorScript);
    static int WeightOf(BehaviorType kind);
    // The kind for a draw r from 0 to totalRandomValue - 1; Dive when the wave names none.
    BehaviorType KindFor(int r) const;

    void SingleDive();
    engine::Routine StartSingleDive(EnemyPick enemies);
    void EnemyEndDive(BaseEnemy* baseEnemy);
    void GroupDive();
    void TrainDive(std::vector<BaseEnemy*> enemies, std::vector<engine::Vector3> path, bool shootWhileDiving);
    void StickDive(std::vector<BaseEnemy*> enemies, std::vector<engine::Vector3> path, bool shootWhileDiving);
    void LastDive();
    engine::Routine StartLastDive(EnemyPick enemies);

private:
    // Counted as diving before the order: a dive that cannot start ends inside the order itself.
    void Order(BaseEnemy* enemy, std::span<const std::any> args);
    EnemyPick candidates;
};
