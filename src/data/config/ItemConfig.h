#pragma once

#include "data/config/InventoryItem.h"

#include "engine/math/Vector.h"

#include <map>
#include <string>
#include <vector>

// Item pictures by item. An item is looked up among the ship pieces, then the training items, then the
// other items; the universal pieces are listed but not looked up.
class ItemConfig {
public:
    ItemConfig() = default;
    explicit ItemConfig(InventoryItem asset);

    InventoryItem InventItem;
    std::map<ITEM_NAME, ItemOutGame> dicItemPieceShip, dicItemSkill, dicItemOther;

    // The empty name (null row) when the item is in none of the three maps.
    std::string GetSpriteItemWithName(ITEM_NAME item) const;
    std::string GetSpriteBgItem(ITEM_NAME item) const;
    const ItemOutGame* GetConfig(ITEM_NAME item) const;

    const std::vector<ItemOutGame>& GetListSpriteShipPieces() const { return InventItem.listItemShipPiece; }
    const std::vector<ItemOutGame>& GetListSpriteTrainning() const { return InventItem.listItemTraining; }
    const std::vector<ItemOutGame>& GetListSpriteOther() const { return InventItem.listItemOther; }
    std::vector<ItemOutGame> GetListSpriteInOrderType() const { return InventItem.GetListItemInOderType(); }
    // (0, pieces - 1) and (pieces, pieces + training items - 1): positions in the ordered list.
    engine::Vector2 GetRangeItemPeiceShip() const;
    engine::Vector2 GetRangeItemTrainingPilot() const;
    // Ship pieces + training items + other items.
    int GetSumItem() const;
    const std::map<ITEM_NAME, ItemOutGame>& GetListItemPieceShip() const { return dicItemPieceShip; }
};
