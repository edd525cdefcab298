#pragma once

#include "progression/actionquests/IQuestInfor.h"

// Older action quests counted outside a level: logins, shares, gacha spins and evolves.
class GQuestOutGame : public IQuestInfor {
public:
    static constexpr int SUM_ACTION = 4;

    GQuestOutGame();

    void UpdateQuestOutGame(ACTION_OUTGAME act) override;
};
