#pragma once

#include "core/ItemName.h"
#include "data/types/ItemSupplyType.h"
#include "data/types/ItemSupplyTypeCurrency.h"

#include <nlohmann/json.hpp>

// One good of the supply shop. The price paid is Cost - CostDiscount; a buff good grants timeBuff hours,
// any other good sumItem of its item.
struct ItemSupplyProperties {
    ITEM_NAME itemName = ITEM_NAME::VALIANT_PIECES;
    int Cost = 0;
    ItemSupplyTypeCurrency TypeCurrency = ItemSupplyTypeCurrency::Gold;
    bool IsActive = true;
    int CostDiscount = 0;
    int timeBuff = 0;
    int sumItem = 0;
    ItemSupplyType itemSupplyType = ItemSupplyType::BoostersX5;

    int Price() const { return Cost - CostDiscount; }
    // What buying the good grants: hours for a buff, a quantity otherwise.
    int GrantAmount() const { return itemSupplyType == ItemSupplyType::Buff ? timeBuff : sumItem; }

    bool operator==(const ItemSupplyProperties&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ItemSupplyProperties, itemName, Cost, TypeCurrency, IsActive,
                                                CostDiscount, timeBuff, sumItem, itemSupplyType)
};
