#pragma once

#include "progression/quests/QuestKind.h"

// The daily-gift quest: the quest row moves its progress when the gift is taken from it.
class QuestLogin : public QuestKind<QUEST_LOGIN, QUEST_TYPE2::LOGIN> {
public:
    explicit QuestLogin(bool isNew) { Make(isNew); }
    explicit QuestLogin(QUEST_LOGIN made) { Make(made, false); }

    // No go action and no handlers.
    void LoadAct() override {}
};
