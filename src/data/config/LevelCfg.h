#pragma once

#include "core/ItemName.h"

#include <nlohmann/json.hpp>

// One campaign level's row of the level table: the piece its 2-star result pays, and how many (0 means
// the default of the level kind).
struct LevelCfg {
    int level = 0; // documentation only: rows are found by position
    ITEM_NAME rwPeice2Star = ITEM_NAME::VALIANT_PIECES;
    int sumReward = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelCfg, level, rwPeice2Star, sumReward)
};
