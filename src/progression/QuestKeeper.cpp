/*
 * Finds quests by condition and renews the daily stamp when the save data says it is due, doing
 * nothing without game data or its keeper.
 */
#include "progression/QuestKeeper.h"

#include "data/GameData.h"

// The result points into a list, so it dangles once that vector reallocates.
const IQuest* QuestKeeper::GetQuest(std::string_view questName) const {
    for (const auto* list : {&listDailyQuest, &listAchievementsQuest})
        for (const IQuest& quest : *list)
            if (quest.strCondition == questName)
                return &quest;
    return nullptr;
}

void QuestKeeper::CheckRefeshDailyQuest() {
    GameData* data = GameData::Instance();
    DataKeeper* keeper = data ? data->dataKeeper.get() : nullptr;
    if (!keeper || !keeper->IsRefreshDailyQuest())
        return;
    keeper->CreateNewDailyQuestTime();
    SaveQuest();
}
