/*
 * Lets the booster rows be read from a JSON object; without the key, none.
 */
#pragma once

#include "data/config/BoosterConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "BoosterConfig".
struct InventBooster {
    std::vector<BoosterConfig> listBooster;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventBooster, listBooster)
};
