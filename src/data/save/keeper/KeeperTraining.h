#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <optional>
#include <string>
#include <vector>

// The pilot training of document "05": the cards and the three ranks of each of the five trainings.
class KeeperTraining {
public:
    explicit KeeperTraining(SaveRecords& records);

    // Pilot training. A level-up that the cards do not cover, or of a training whose ranks are all
    // learned, is refused (false, nothing changes).
    int TrainingCardAmount();
    bool EarnTrainingCard(int value);
    int GetGunUpgradeLevel();
    int GetOverloadLevel();
    int GetShieldLevel();
    int GetMissileLevel();
    int GetWealthLevel();
    bool GunUpgradeLevelUp(int cost);
    bool OverloadLevelUp(int cost);
    bool ShieldLevelUp(int cost);
    bool MissileLevelUp(int cost);
    bool WealthLevelUp(int cost);

private:
    static int TrainingLevel(const std::optional<std::vector<int>>& ranks);
    bool TrainingLevelUp(std::optional<std::vector<int>>& ranks, int cost);

    SaveRecords& records_;
};
