#pragma once

#include "data/save/SaveJson.h"
#include "data/save/ShipInfo.h"

#include <vector>

// Save document "01": the owned ships in the order they were unlocked.
struct PlayerShip {
    std::vector<ShipInfo> ships;

    bool operator==(const PlayerShip&) const = default;
};

void to_json(SaveJson::Json& json, const PlayerShip& record);
void from_json(const SaveJson::Json& json, PlayerShip& record);
