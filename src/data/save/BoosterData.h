/*
 * Declares the booster record and its JSON conversions, which nlohmann::json finds by argument
 * lookup in the record's own namespace.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

// Boosters held for the next levels.
struct BoosterData {
    int shieldBoosterCount = 0;
    int overloadBoosterCount = 0;
    int gunBoosterCount = 0;

    bool operator==(const BoosterData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const BoosterData& record);
void from_json(const nlohmann::ordered_json& json, BoosterData& record);
