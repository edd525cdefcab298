/*
 * Copies three asset lists into maps keyed by item, so a lookup need not scan the lists. Both
 * sprite getters go through GetConfig, while the ranges and the sum use the list sizes. The maps
 * are filled once, in the constructor, so a later change to InventItem does not reach them.
 */
#include "data/config/ItemConfig.h"

namespace {
// An item is listed once per group; should an asset list it twice, the first entry stays.
void Fill(std::map<ITEM_NAME, ItemOutGame>& map, const std::vector<ItemOutGame>& list) {
    for (const auto& row : list)
        map.emplace(row.itemName, row);
}
} // namespace

ItemConfig::ItemConfig(InventoryItem asset) : InventItem(std::move(asset)) {
    Fill(dicItemPieceShip, InventItem.listItemShipPiece);
    Fill(dicItemSkill, InventItem.listItemTraining);
    Fill(dicItemOther, InventItem.listItemOther);
}

const ItemOutGame* ItemConfig::GetConfig(ITEM_NAME item) const {
    // The first map holding the item wins; the returned pointer refers to this object's own map
    // entry.
    for (const auto* map : {&dicItemPieceShip, &dicItemSkill, &dicItemOther}) {
        auto it = map->find(item);
        if (it != map->end())
            return &it->second;
    }
    return nullptr;
}

std::string ItemConfig::GetSpriteItemWithName(ITEM_NAME item) const {
    const ItemOutGame* row = GetConfig(item);
    return row ? row->spriteItem : std::string();
}

std::string ItemConfig::GetSpriteBgItem(ITEM_NAME item) const {
    const ItemOutGame* row = GetConfig(item);
    return row ? row->spriteBgItem : std::string();
}

engine::Vector2 ItemConfig::GetRangeItemPeiceShip() const {
    // The end is inclusive: 5 pieces give (0, 4), an empty list (0, -1).
    return {0, static_cast<float>(InventItem.listItemShipPiece.size()) - 1};
}

engine::Vector2 ItemConfig::GetRangeItemTrainingPilot() const {
    // With 5 pieces and 4 training items the result is (5, 8).
    float start = static_cast<float>(InventItem.listItemShipPiece.size());
    return {start, start + static_cast<float>(InventItem.listItemTraining.size()) - 1};
}

int ItemConfig::GetSumItem() const {
    return static_cast<int>(InventItem.listItemShipPiece.size() + InventItem.listItemTraining.size() +
                            InventItem.listItemOther.size());
}
