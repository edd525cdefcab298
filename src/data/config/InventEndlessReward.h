/*
 * Lets the milestone rows be read from JSON; their order decides which reward GetReward finds.
 */
#pragma once

#include "data/config/EndlessReward.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "EndlessRewardConfig".
struct InventEndlessReward {
    std::vector<EndlessReward> listEndlessReward;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventEndlessReward, listEndlessReward)
};
