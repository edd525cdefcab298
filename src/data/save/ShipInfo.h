#pragma once

#include "data/save/SaveJson.h"
#include "data/types/ShipName.h"

// One owned ship. Power is the displayed ship power, recomputed by DataKeeper when level or
// evolve change.
struct ShipInfo {
    int shipId = 0;
    SHIP_NAME shipName = SHIP_NAME::VALIANT;
    int power = 0;
    int evolve = 0;
    int level = 0;

    bool operator==(const ShipInfo&) const = default;
};

void to_json(SaveJson::Json& json, const ShipInfo& record);
void from_json(const SaveJson::Json& json, ShipInfo& record);
