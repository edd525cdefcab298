#pragma once

#include "data/content/ContentJson.h"
#include "data/content/ShipBaseDamage.h"

#include <array>
#include <string>

// One ship's balance row of "ships.txt".
class ShipData {
public:
    static constexpr int EvolveStages = 4;

    std::string shipId;   // "Ship" and the ship's number in two digits: ship id 0 is "Ship01"
    std::string shipName; // the name of the ship type's object in the game scene
    std::array<ShipBaseDamage, EvolveStages> shipBaseDamages{}; // by evolve stage
    bool mainGunUpDamage = false; // power-ups raise damage (true) or fire rate (false)
    bool turretGunUpDamage = false;
    bool subTurretGunUpDamage = false;
    float rarityMod = 1;

    ShipData() = default;
    explicit ShipData(const ContentNode& node);
    // The flag makes no difference to what is written; the editing side passes it.
    ContentNode ToJsonNode(bool editorSave = false) const;

    // The table key of a ship id: "Ship" followed by id + 1 in at least two digits.
    static std::string IdOf(int shipIndex);
};
