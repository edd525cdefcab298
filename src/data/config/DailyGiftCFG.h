/*
 * Describes what one calendar day gives; the day's number is its row's position, not a field.
 */
#pragma once

#include "core/ItemName.h"

#include <nlohmann/json.hpp>

#include <string>

// One day of the daily-gift calendar.
struct DailyGiftCFG {
    std::string strDay;
    ITEM_NAME nameReward = ITEM_NAME::VALIANT_PIECES;
    float sumReward = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyGiftCFG, strDay, nameReward, sumReward)
};
