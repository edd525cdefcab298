#pragma once

#include "progression/quests/QuestKind.h"

// The video quest: the quest row moves its progress when a rewarded video was watched.
class QuestAds : public QuestKind<QUEST_ADS, QUEST_TYPE2::ADS> {
public:
    explicit QuestAds(bool isNew) { Make(isNew); }
    explicit QuestAds(QUEST_ADS made) { Make(made, false); }

    // An action that does nothing, and no handlers.
    void LoadAct() override {
        act = [] {};
    }
};
