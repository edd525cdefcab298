#pragma once

#include "core/Static.h"
#include "data/types/ShipName.h"

#include <nlohmann/json_fwd.hpp>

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

void to_json(nlohmann::ordered_json& json, const ShipInfo& record);
void from_json(const nlohmann::ordered_json& json, ShipInfo& record);
