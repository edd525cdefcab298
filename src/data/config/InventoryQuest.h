/*
 * Holds the quest ladders as read from JSON, before IQuestConfig arranges them by condition name.
 */
#pragma once

#include "data/config/QuestConditionConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "QuestConfig": one list of condition ladders per quest kind.
struct InventoryQuest {
    // The element types must all be QuestConditionConfig under other names, as ConfigCheck and
    // IQuestConfig point to these lists as vectors of that type.
    std::vector<QuestKillingConfig> cfgkillingQuest;
    std::vector<QuestSpendConfig> cfgSpendQuest;
    std::vector<QuestPerformConfig> cfgPerformanceQuest;
    std::vector<QuestItemConfig> cfgItemQuest;
    std::vector<QuestDiversityConfig> cfgDiversityQuest;
    std::vector<QuestBossConfig> cfgBossQuest;
    std::vector<QuestAdsConfig> cfgAdsQuest;
    std::vector<QuestLoginConfig> cfgLoginQuest;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryQuest, cfgkillingQuest, cfgSpendQuest,
                                                cfgPerformanceQuest, cfgItemQuest, cfgDiversityQuest,
                                                cfgBossQuest, cfgAdsQuest, cfgLoginQuest)
};
