#pragma once

#include "data/config/InventoryItemSupplyShop.h"

#include <vector>

// The supply-shop groups. The stock generation rewrites the items of the ShipParts group here, and
// every later reader of the run sees that.
class SupplyShopConfig {
public:
    // The shape of a stock drawn from these groups: its size, and the slot where the shop shows the
    // good paid by watching a video.
    static constexpr int kStockSize = 9;
    static constexpr int kVideoSlot = 5;

    SupplyShopConfig() = default;
    explicit SupplyShopConfig(InventoryItemSupplyShop asset) : invent(std::move(asset)) {}

    InventoryItemSupplyShop invent;

    std::vector<ItemSupplyShopConfig>& GetItemSupplyShopConfig() { return invent.listItemSupplyShop; }
    const std::vector<ItemSupplyShopConfig>& GetItemSupplyShopConfig() const {
        return invent.listItemSupplyShop;
    }
};
