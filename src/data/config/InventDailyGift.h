#pragma once

#include "data/config/DailyGiftCFG.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ListDailyReward": one row per calendar day, day 0 first.
struct InventDailyGift {
    std::vector<DailyGiftCFG> listDailyGiftCfg;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventDailyGift, listDailyGiftCfg)
};
