#pragma once

#include "match/RandomBehavior.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "EndlessBehaviorConfig": the endless mode's weighted choices, in order.
struct InventRandomBehavior {
    std::vector<RandomBehavior> randomBehaviors;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InventRandomBehavior, randomBehaviors)
