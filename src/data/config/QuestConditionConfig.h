#pragma once

#include "data/config/QuestReward.h"

#include <nlohmann/json.hpp>

#include <vector>

// One quest condition with its reward ladder, first rung first. The condition is the number of a member
// of its kind's condition enumeration, which the quest system owns.
struct QuestConditionConfig {
    int type = 0;
    std::vector<QuestReward> listConfigReward;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(QuestConditionConfig, type, listConfigReward)
};

// The eight quest kinds share the one layout.
using QuestKillingConfig = QuestConditionConfig;
using QuestSpendConfig = QuestConditionConfig;
using QuestPerformConfig = QuestConditionConfig;
using QuestItemConfig = QuestConditionConfig;
using QuestDiversityConfig = QuestConditionConfig;
using QuestBossConfig = QuestConditionConfig;
using QuestAdsConfig = QuestConditionConfig;
using QuestLoginConfig = QuestConditionConfig;
