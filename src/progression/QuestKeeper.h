#pragma once

#include "progression/IQuest.h"

#include <string_view>
#include <vector>

// The quest store. Stub: holds the two quest lists the live ticker reads; loading, the daily refresh and
// the quest file are filled in by the quest system.
class QuestKeeper {
public:
    std::vector<IQuest> listDailyQuest;
    std::vector<IQuest> listAchievementsQuest;
    bool isHasAdsQuest = false;
    // The day's daily gift can still be taken: set by every new daily set, cleared when the LOGIN quest
    // leaves it.
    bool isHasDailyGift = false;
    bool isHasAchievements = false;

    // When the save says a day has passed since the daily stamp: a new daily set (made by the quest
    // system), a new stamp, the quest file written.
    void CheckRefeshDailyQuest();
    void SaveQuest() {}
    // The first daily quest, else the first achievement, of that condition; null when none.
    const IQuest* GetQuest(std::string_view questName) const;
};
