#pragma once

#include "progression/actionquests/ActionQuestTypes.h"

// A stub of the older quests.
class Quest {
public:
    QuestType questType = QuestType::Kill;

    void CheckProgress() {}
};
