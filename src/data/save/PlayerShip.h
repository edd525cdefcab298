#pragma once

#include "data/save/ShipInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

// Save document "01": the owned ships in the order they were unlocked.
struct PlayerShip {
    std::vector<ShipInfo> ships;

    bool operator==(const PlayerShip&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerShip& record);
void from_json(const nlohmann::ordered_json& json, PlayerShip& record);
