#pragma once

#include "data/types/UIReward.h"

#include <nlohmann/json.hpp>

// One rung of a quest ladder: a reward and the target that earns it.
struct QuestReward : UIReward {
    float sumValQuest = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(QuestReward, itemReward, sumReward, itemType, BGReward,
                                                sumValQuest)
};
