/*
 * Indexes copies of the buff rows by item; emplace keeps the first row should an item be listed
 * twice.
 */
#include "data/config/BuffConfig.h"

BuffConfig::BuffConfig(InventBuff asset) : _inventBuff(std::move(asset)) {
    for (const auto& row : _inventBuff.listBuffItem)
        dicBuff.emplace(row.itemName, row);
}

const BuffItem* BuffConfig::GetConfig(ITEM_NAME item) const {
    auto it = dicBuff.find(item);
    return it == dicBuff.end() ? nullptr : &it->second;
}
