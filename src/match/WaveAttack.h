#pragma once

#include "match/EnemyPick.h"
#include "match/WaveBehavior.h"

#include <string_view>
#include <vector>

// The formation's shooting: at each wake-up some free creeps on screen that can shoot are ordered to
// fire, one after another, straight or aimed; a mass shoot spreads the shooters over the columns.
class WaveAttack : public WaveBehavior {
public:
    int bulletLimit = 0;
    float defaultCoolDown = 0;
    float bulletSpeedMod = 1, bulletAmountMod = 1, bulletCoolDownMod = 1;
    bool aimShooting = false;
    bool massShoot = false;

    void StopWaveBehavior() override;
    void Action() override;
    void SetSkillRate(const MobBehaviorDifficult& difficult, const DifficultScaling& diffScaling,
                      BehaviorScript behaviorScript) override;
    void NameInWave(BehaviorType entry) override;

    void SetModifier(BehaviorScript behaviorScript);
    engine::Routine StartAttack(EnemyPick enemies);

    // The column of a slot id "row.column"; -1 when the part after the dot is not a whole number.
    static int ColumnOf(std::string_view slotId);
    // Up to count of the candidates, taken out of them and spread over the formation's columns in a
    // random column order: each pass takes one of each column that still has one.
    void PickOverColumns(int count, int columnCount, EnemyPick& from, EnemyPick& shooters);

private:
    EnemyPick candidates;
    std::vector<int> columnOrder;
};
