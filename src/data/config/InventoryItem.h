#pragma once

#include "data/config/ItemOutGame.h"

#include <nlohmann/json.hpp>

#include <vector>

// The asset "ListItem": item pictures by group.
struct InventoryItem {
    std::vector<ItemOutGame> listItemShipPiece;
    std::vector<ItemOutGame> listUniveralPeice;
    std::vector<ItemOutGame> listItemTraining;
    std::vector<ItemOutGame> listItemOther;

    // Ship pieces, universal pieces, training items, other items.
    std::vector<ItemOutGame> GetListItemInOderType() const;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(InventoryItem, listItemShipPiece, listUniveralPeice,
                                                listItemTraining, listItemOther)
};
