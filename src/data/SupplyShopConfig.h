#pragma once

#include "data/InventoryItemSupplyShop.h"

#include <vector>

// The supply-shop groups. The stock generation rewrites the items of the ShipParts group here, and
// every later reader of the run sees that.
class SupplyShopConfig {
public:
    SupplyShopConfig() = default;
    explicit SupplyShopConfig(InventoryItemSupplyShop asset) : invent(std::move(asset)) {}

    InventoryItemSupplyShop invent;

    std::vector<ItemSupplyShopConfig>& GetItemSupplyShopConfig() { return invent.listItemSupplyShop; }
    const std::vector<ItemSupplyShopConfig>& GetItemSupplyShopConfig() const {
        return invent.listItemSupplyShop;
    }
};
