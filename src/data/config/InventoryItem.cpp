/*
 * Joins the four item groups into one new list, keeping the order inside each group.
 */
#include "data/config/InventoryItem.h"

std::vector<ItemOutGame> InventoryItem::GetListItemInOderType() const {
    std::vector<ItemOutGame> list;
    for (const auto* group : {&listItemShipPiece, &listUniveralPeice, &listItemTraining, &listItemOther})
        list.insert(list.end(), group->begin(), group->end());
    return list;
}
