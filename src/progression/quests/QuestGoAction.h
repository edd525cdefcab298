#pragma once

#include "data/save/UnlockProgress.h"
#include "data/types/TabType.h"

#include <functional>

// Where a quest row's go button leads: the campaign or endless map, or a home tab while its feature is
// open. "Nothing" is an action that does nothing (the video quest); "None" is no action at all.
class QuestGoAction {
public:
    enum class Kind { None, Nothing, Campaign, Endless, Tab };

    static constexpr QuestGoAction None() { return {Kind::None}; }
    static constexpr QuestGoAction Nothing() { return {Kind::Nothing}; }
    static constexpr QuestGoAction Campaign() { return {Kind::Campaign}; }
    static constexpr QuestGoAction Endless() { return {Kind::Endless}; }
    static constexpr QuestGoAction Tab(TAB_TYPE tab, UNLOCK_PROGRESS feature) {
        return {Kind::Tab, tab, feature};
    }
    static constexpr QuestGoAction Upgrade() {
        return Tab(TAB_TYPE::TAB_UPGRADE, UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP);
    }

    // The action; empty for None.
    std::function<void()> Action() const;

    Kind kind = Kind::None;
    TAB_TYPE tab = TAB_TYPE::TAB_PLAY;
    UNLOCK_PROGRESS feature = UNLOCK_PROGRESS::UNLOCK_CAMPAIGN_MAP;
};
