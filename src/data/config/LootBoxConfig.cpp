/*
 * Builds the item-to-background map once, at construction, and answers lookups from it.
 */
#include "data/config/LootBoxConfig.h"

LootBoxConfig::LootBoxConfig(InventoryLootBox asset) : inventLootBox(std::move(asset)) {
    // emplace keeps an existing entry, so this list order decides a shared item's background.
    for (const auto* list :
         {&inventLootBox.listCommondReward, &inventLootBox.listRareReward, &inventLootBox.listEpic})
        for (const auto& reward : *list)
            dicLootBox.emplace(reward.itemReward, reward.BGReward);
}

std::string LootBoxConfig::GetBGReward(ITEM_NAME item) const {
    auto it = dicLootBox.find(item);
    return it == dicLootBox.end() ? std::string() : it->second;
}
