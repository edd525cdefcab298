#pragma once

#include "data/types/UIReward.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ListLootBox": what the common, rare and epic boxes can give.
struct InventoryLootBox {
    std::vector<UIReward> listCommondReward;
    std::vector<UIReward> listRareReward;
    std::vector<UIReward> listEpic;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryLootBox, listCommondReward, listRareReward, listEpic)
};
