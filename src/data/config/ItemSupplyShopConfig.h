#pragma once

#include "data/config/ItemSupplyProperties.h"

#include <nlohmann/json.hpp>

#include <vector>

// One group of the supply-shop asset: its kind and its candidate goods, in order.
struct ItemSupplyShopConfig {
    ItemSupplyType type = ItemSupplyType::BoostersX5;
    std::vector<ItemSupplyProperties> listItemSupplyProperties;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ItemSupplyShopConfig, type, listItemSupplyProperties)
};
