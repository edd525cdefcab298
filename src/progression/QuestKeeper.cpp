#include "progression/QuestKeeper.h"

const IQuest* QuestKeeper::GetQuest(std::string_view questName) const {
    for (const auto* list : {&listDailyQuest, &listAchievementsQuest})
        for (const IQuest& quest : *list)
            if (quest.strCondition == questName)
                return &quest;
    return nullptr;
}
