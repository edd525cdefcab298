#pragma once

#include "data/save/SaveJson.h"

#include <string>

// One inventory row: an item's exact name ("VALIANT_PIECES") and how many are held.
struct ItemInfo {
    std::string itemName;
    int quantity = 0;

    bool operator==(const ItemInfo&) const = default;
};

void to_json(SaveJson::Json& json, const ItemInfo& record);
void from_json(const SaveJson::Json& json, ItemInfo& record);
