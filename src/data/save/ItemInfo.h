#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// One inventory row: an item's exact name ("VALIANT_PIECES") and how many are held.
struct ItemInfo {
    std::string itemName;
    int quantity = 0;

    bool operator==(const ItemInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ItemInfo& record);
void from_json(const nlohmann::ordered_json& json, ItemInfo& record);
