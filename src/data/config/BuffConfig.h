#pragma once

#include "data/config/InventBuff.h"

#include <map>

// The timed buffs by item; each item is listed once.
class BuffConfig {
public:
    BuffConfig() = default;
    explicit BuffConfig(InventBuff asset);

    InventBuff _inventBuff;
    std::map<ITEM_NAME, BuffItem> dicBuff;

    // Null when the item is no buff.
    const BuffItem* GetConfig(ITEM_NAME item) const;
};
