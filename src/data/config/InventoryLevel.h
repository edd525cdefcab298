#pragma once

#include "data/config/LevelCfg.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "LevelConfig_formula2": row n - 1 describes campaign level n.
struct InventoryLevel {
    std::vector<LevelCfg> listLevelConfig;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryLevel, listLevelConfig)
};
