#pragma once

#include "core/ItemName.h"

#include <nlohmann/json.hpp>

// One endless milestone reward; row i stands for 5 x (i + 1) waves passed.
struct EndlessReward {
    int requireWavePassed = 0;
    ITEM_NAME reward = ITEM_NAME::VALIANT_PIECES;
    int sumReward = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EndlessReward, requireWavePassed, reward, sumReward)
};
