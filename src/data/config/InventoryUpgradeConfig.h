#pragma once

#include "data/config/UpgradeShip.h"
#include "data/config/UpgradeTraining.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The asset "upgradeConfig": one row per ship id, the cell backgrounds by evolve stage or rarity, and
// the older pilot-skill rows.
struct InventoryUpgradeConfig {
    std::vector<UpgradeShip> listUpgradeConfig;
    std::vector<std::string> listBackGroundNumerEvole;
    std::vector<UpgradeTraining> listTraining;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryUpgradeConfig, listUpgradeConfig,
                                                listBackGroundNumerEvole, listTraining)
};
