/*
 * Lets the supply-shop groups be read from JSON, each group with its type and its goods.
 */
#pragma once

#include "data/config/ItemSupplyShopConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ItemSupplyShopConfig": the supply-shop groups.
struct InventoryItemSupplyShop {
    std::vector<ItemSupplyShopConfig> listItemSupplyShop;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryItemSupplyShop, listItemSupplyShop)
};
