#pragma once

#include "data/save/SaveJson.h"

// Boosters held for the next levels.
struct BoosterData {
    int shieldBoosterCount = 0;
    int overloadBoosterCount = 0;
    int gunBoosterCount = 0;

    bool operator==(const BoosterData&) const = default;
};

void to_json(SaveJson::Json& json, const BoosterData& record);
void from_json(const SaveJson::Json& json, BoosterData& record);
