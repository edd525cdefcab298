#pragma once

#include "core/ItemName.h"
#include "data/types/ShipName.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One ship's row of the upgrade table. The ship id is the row's position in the asset.
struct UpgradeShip {
    int id = 0;
    SHIP_NAME nameShip = SHIP_NAME::VALIANT;
    int base_power = 1000;
    ITEM_NAME itemNamePieceForUpgrade = ITEM_NAME::VALIANT_PIECES;
    int max_level = 10;
    int num_peice_to_unlock = 10;
    // Only reported to the analytics on evolve; the evolve cost is a rule of the play state.
    int num_peice_to_evole = 10;
    int max_evolve = 3;
    std::string spriteDefault, spritePreShow, spriteSelected;
    std::vector<std::string> listSpriteEvolve; // index = evolve stage

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UpgradeShip, id, nameShip, base_power,
                                                itemNamePieceForUpgrade, max_level, num_peice_to_unlock,
                                                num_peice_to_evole, max_evolve, spriteDefault, spritePreShow,
                                                spriteSelected, listSpriteEvolve)
};
