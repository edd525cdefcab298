#pragma once

#include "data/config/InventoryLootBox.h"

#include <map>
#include <string>
#include <vector>

// Loot-box contents and each item's cell background, taken from the first list (common, rare, epic)
// that holds the item.
class LootBoxConfig {
public:
    LootBoxConfig() = default;
    explicit LootBoxConfig(InventoryLootBox asset);

    InventoryLootBox inventLootBox;
    std::map<ITEM_NAME, std::string> dicLootBox;

    const std::vector<UIReward>& GetLootBoxCommon() const { return inventLootBox.listCommondReward; }
    const std::vector<UIReward>& GetLootBoxRare() const { return inventLootBox.listRareReward; }
    const std::vector<UIReward>& GetLootBoxEpic() const { return inventLootBox.listEpic; }
    // The empty name when no list holds the item.
    std::string GetBGReward(ITEM_NAME item) const;
};
