#pragma once

#include "core/ItemName.h"

#include <nlohmann/json.hpp>

#include <string>

// The pictures of one item: its icon and the background of its cell (catalogue sprite names).
struct ItemOutGame {
    ITEM_NAME itemName = ITEM_NAME::VALIANT_PIECES;
    std::string spriteItem;
    std::string spriteBgItem;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ItemOutGame, itemName, spriteItem, spriteBgItem)
};
