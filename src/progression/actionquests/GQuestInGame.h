#pragma once

#include "progression/actionquests/IQuestInfor.h"

// Older action quests counted in a level: kills (any, or with ship 1) and levels passed (with or
// without a retry).
class GQuestInGame : public IQuestInfor {
public:
    static constexpr int SUM_ACTION = 4;

    GQuestInGame();

    int targetShip = -1, targetEnemy = -1, targetLevel = -1;
    bool canRetry = true, useRetry = false;

    void UpdateQuestKillEnemy(int enemy) override;
    void UpdateQuestUseTry() override;
    void UpdateQuestPassLevel() override;
    int GetQuestShip() const { return 1; }
    int GetTargetEnemy() const { return 1; }
};
