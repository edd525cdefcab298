#pragma once

#include "core/ItemName.h"
#include "data/types/ItemType.h"

#include <nlohmann/json.hpp>

#include <string>

// One reward: an item with an amount. The row of loot-box lists, the product catalogue, quest ladders
// and the campaign reward lists.
struct UIReward {
    UIReward() = default;
    // A PIECE becomes at once the upgrade piece of a ship drawn uniformly from the upgrade table, so a
    // reward built in code never holds PIECE (unless the table has no ships yet).
    UIReward(ITEM_NAME item, float sum);

    ITEM_NAME itemReward = ITEM_NAME::GOLD_SMALL_AMOUNT;
    float sumReward = 0;
    ITEM_TYPE itemType = ITEM_TYPE::COMMON;
    std::string BGReward; // catalogue sprite of the reward cell's background

    bool operator==(const UIReward&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UIReward, itemReward, sumReward, itemType, BGReward)
};
