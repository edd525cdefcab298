/*
 * Converts item members to text and back through one table indexed by the member's number.
 * ToString reads it by index and ParseItemName searches it, so each undoes the other.
 */
#include "core/ItemName.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
// The order must follow the enumeration, or stored names would come back as other items.
constexpr std::array<std::string_view, kItemNameCount> kNames = {
    "VALIANT_PIECES",
    "SPITFIRE_PIECES",
    "REDTAIL_PIECES",
    "PROXIMO_PIECES",
    "FIZARD_PIECES",
    "CRYO_PIECES",
    "CORSAIR_PIECES",
    "PLACEHOLDER_PIECE",
    "CORVUS_PIECES",
    "TEMPEST_PIECES",
    "GUNERY_CARD",
    "MISSILE_CARD",
    "OVERLOAD_CARD",
    "SHIELD_CARD",
    "MAGNET_CARD",
    "CRYSTAL_SMALL_AMOUNT",
    "CRYSTAL_MEDIUM_AMOUNT",
    "GOLD_BOOST",
    "DAMAGE_BOOST",
    "SHIELD_BOOST",
    "GOLD_SMALL_AMOUNT",
    "PIECE",
    "ENTRY",
    "HERO_GALAXY",
    "BRAVE_PILOT",
    "DAILY_GIFT",
    "TRAINING_CARD",
    "OVERLOAD_BOOST",
    "DAMEGE_BUFF",
    "GOLD_BUFF",
    "FREE_REVIVE",
    "SUPPLY_BOX",
    "RANDOM_BOOSTER",
    "RANDOM_RARE_SHIP",
    "RANDOM_EPIC_SHIP",
    "NONE_ITEM",
};
} // namespace

std::string ToString(ITEM_NAME item) {
    int index = static_cast<int>(item);
    if (index < 0 || index >= kItemNameCount)
        return {};
    return std::string(kNames[index]);
}

std::string ItemNameKey(ITEM_NAME item) {
    // A number outside the enumeration yields just "item_name_".
    std::string key = "item_name_" + ToString(item);
    // The unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::optional<ITEM_NAME> ParseItemName(std::string_view name) {
    for (int i = 0; i < kItemNameCount; ++i)
        if (kNames[i] == name)
            return static_cast<ITEM_NAME>(i);
    return std::nullopt;
}
