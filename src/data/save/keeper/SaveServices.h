#pragma once

#include <functional>

class UserDataMap;

// What the keeper needs of the registry. Any part may be left empty: no map means no mirrors, no
// power formula gives power 0, no event hook posts nothing.
struct SaveServices {
    // The user-data map that the wallet, ship and level mirrors go to.
    UserDataMap* userData = nullptr;
    // Formula.GetShipPower(level, evolve, rarityMod of ship "Ship" + two-digit shipId + 1).
    std::function<float(int shipId, int level, int evolve)> shipPower;
    // DifficultScaling.baseShipPower, read when a new save is made.
    std::function<float()> baseShipPower;
    // Whether the level table holds a level of that number; none: every number is a level.
    std::function<bool(int level)> isLevel;
    // The highest level of a ship id's row in the upgrade table, -1 when the table has no row for it;
    // none: a stored ship's level is not bounded above.
    std::function<int(int shipId)> shipMaxLevel;
    // Posts of EventID.SET_INFO_PILOT and EventID.UPDATE_STATE_TUTORIAL.
    std::function<void()> pilotInfoChanged;
    std::function<void()> tutorialStateChanged;
};
