#pragma once

#include "core/ItemName.h"

// One good that an offer pack grants.
struct ItemCystalsPacksValue {
    ITEM_NAME itemName = ITEM_NAME::CRYSTAL_SMALL_AMOUNT;
    int sumItem = 0;

    bool operator==(const ItemCystalsPacksValue&) const = default;
};
