#pragma once

#include "data/save/keeper/SaveRecords.h"

#include <string>
#include <vector>

// How often each quest was finished, and when the daily and weekly quests were last made.
class KeeperQuests {
public:
    explicit KeeperQuests(SaveRecords& records);

    // Quest counts and refresh stamps (local midnights).
    void CountFinishQuest(const std::string& questMode, const std::string& quest);
    void ResetCountFinishQuest(const std::string& questMode, const std::string& quest);
    int GetFinishQuestCount(const std::string& questMode, const std::string& quest);
    void CreateNewDailyQuestTime();
    bool IsRefreshDailyQuest();
    void CreateNewWeeklyQuestTime();
    bool IsRefreshWeekyQuest();

private:
    QuestCount* FindCount(const std::string& questMode, const std::string& quest);
    // The count of that quest, a new one at 0 when it was never counted.
    QuestCount& CountRow(const std::string& questMode, const std::string& quest);

    SaveRecords& records_;
};
