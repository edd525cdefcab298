#pragma once

#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"

#include <string>
#include <vector>

// The hangar: the owned ships of document "01" with their power, the selected ship, and the new-ship
// badges. Every change of a ship is mirrored to the user-data map.
class KeeperHangar {
public:
    KeeperHangar(SaveRecords& records, const SaveServices& services);

    // Ships.
    ShipInfo* GetShipInfo(int shipId);
    ShipInfo* GetShipInfo(SHIP_NAME shipName);
    // A ship at level 1, evolve 0, with the power of those values.
    ShipInfo MakeShipInfo(int shipId, SHIP_NAME shipName);
    ShipInfo UnlockShip(int shipId, SHIP_NAME shipName);
    void AddUnlockShip(int shipId, SHIP_NAME shipName);
    bool UpgradeShip(int shipId);
    bool EvolveShip(int shipId);
    int GetShipCount();
    int GetTotalShipUpgradeLevels();
    int GetShipLevel(int shipId);
    int GetShipEvolve(int shipId);
    std::vector<ShipInfo>& GetListShips();
    void FakeShipInfo(const ShipInfo& ship);
    int CurrentSelectedShipId();
    void SetCurrentSelectedShipId(int shipId);

    // New-ship badges and the evolve notice count.
    void AddNewShipUnlocked(int idShip);
    bool IsNewShip(int idShip);
    void RemoveNewShipUnlocked(int idShip);
    bool IsHasNewShip();
    int GetSumShipCanEvolve();
    void SetSumShipCanEvolve(int sum);

    // The mirror key templates of the user-data map.
    static constexpr const char* kKeyShip = "ship_@?@";
    static constexpr const char* kKeyShipLevel = "ship_@?@_level";
    static constexpr const char* kKeyShipEvolve = "ship_@?@_evolve";
    static constexpr const char* kKeyShipPower = "ship_@?@_power";

private:
    int ShipPower(int shipId, int level, int evolve) const;

    SaveRecords& records_;
    const SaveServices& services_;
};
