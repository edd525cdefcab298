#pragma once

#include "progression/ActionQuestTypes.h"

// A stub of the older quests.
class Quest {
public:
    QuestType questType = QuestType::Kill;

    void CheckProgress() {}
};
