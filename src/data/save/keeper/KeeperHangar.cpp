/*
 * Owns the list of the player's ships, their badges and the selected ship. Unlocking, upgrading
 * and evolving share one path: change the row, recompute its power from the new level and evolve,
 * then copy it to the user-data map. Power is stored rather than computed on reading, so a change
 * made outside that path leaves it and the map as they were.
 */
#include "data/save/keeper/KeeperHangar.h"

#include "data/save/UserDataMap.h"
#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace keeper;

KeeperHangar::KeeperHangar(SaveRecords& records, const SaveServices& services)
    : records_(records), services_(services) {}

// ---- Ships ----

int KeeperHangar::ShipPower(int shipId, int level, int evolve) const {
    // The fraction of the computed power is cut off, not rounded; without a power service the
    // result is 0.
    return services_.shipPower ? static_cast<int>(services_.shipPower(shipId, level, evolve)) : 0;
}

// Null when the ship is not owned. The pointer goes into the ship vector and does not survive a
// later UnlockShip.
ShipInfo* KeeperHangar::GetShipInfo(int shipId) {
    return FindRow(records_.PS().ships, [&](const ShipInfo& ship) { return ship.shipId == shipId; });
}

ShipInfo* KeeperHangar::GetShipInfo(SHIP_NAME shipName) {
    return FindRow(records_.PS().ships, [&](const ShipInfo& ship) { return ship.shipName == shipName; });
}

// Only builds the row, at level 1 and evolve 0; nothing is stored or mirrored until UnlockShip
// does so.
ShipInfo KeeperHangar::MakeShipInfo(int shipId, SHIP_NAME shipName) {
    ShipInfo ship;
    ship.shipId = shipId;
    ship.shipName = shipName;
    ship.evolve = 0;
    ship.level = 1;
    ship.power = ShipPower(shipId, 1, 0);
    return ship;
}

// Appends without checking whether the ship is already owned; AddUnlockShip does that check first.
// The returned ship is a copy, so changing it does not affect the save.
ShipInfo KeeperHangar::UnlockShip(int shipId, SHIP_NAME shipName) {
    ShipInfo ship = MakeShipInfo(shipId, shipName);
    records_.PS().ships.push_back(ship);
    FakeShipInfo(ship);
    return ship;
}

void KeeperHangar::AddUnlockShip(int shipId, SHIP_NAME shipName) {
    if (!GetShipInfo(shipId))
        UnlockShip(shipId, shipName);
}

// Raises the level by one without an upper limit or a price, which are left to the caller. False
// means the ship is not owned and nothing changed.
bool KeeperHangar::UpgradeShip(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    if (!ship)
        return false;
    ship->level += 1;
    // The level has to be raised first, since the power is computed from the stored values.
    ship->power = ShipPower(shipId, ship->level, ship->evolve);
    FakeShipInfo(*ship);
    return true;
}

bool KeeperHangar::EvolveShip(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    if (!ship)
        return false;
    ship->evolve += 1;
    ship->power = ShipPower(shipId, ship->level, ship->evolve);
    FakeShipInfo(*ship);
    return true;
}

int KeeperHangar::GetShipCount() {
    return static_cast<int>(records_.PS().ships.size());
}

int KeeperHangar::GetTotalShipUpgradeLevels() {
    int total = 0;
    for (const ShipInfo& ship : records_.PS().ships)
        total += ship.level;
    return total;
}

int KeeperHangar::GetShipLevel(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    return ship ? ship->level : 0;
}

int KeeperHangar::GetShipEvolve(int shipId) {
    ShipInfo* ship = GetShipInfo(shipId);
    return ship ? ship->evolve : 0;
}

// Hands out the stored list itself: edits made through it neither recompute power nor update the
// user-data map.
std::vector<ShipInfo>& KeeperHangar::GetListShips() {
    return records_.PS().ships;
}

// The keys are built from the ship's name, not its id, so the map has one set of entries per name.
// Does nothing when there is no user-data map.
void KeeperHangar::FakeShipInfo(const ShipInfo& ship) {
    if (!services_.userData)
        return;
    std::string name = ToString(ship.shipName);
    UserDataMap& map = *services_.userData;
    map.AddValue(UserDataMap::FillTemplate(kKeyShip, "@?@", name), name);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipLevel, "@?@", name), ship.level);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipEvolve, "@?@", name), ship.evolve);
    map.AddValue(UserDataMap::FillTemplate(kKeyShipPower, "@?@", name), ship.power);
}

int KeeperHangar::CurrentSelectedShipId() {
    return records_.PP().currentSelectedShipId;
}
void KeeperHangar::SetCurrentSelectedShipId(int shipId) {
    records_.PP().currentSelectedShipId = shipId;
}

// ---- New-ship badges ----

void KeeperHangar::AddNewShipUnlocked(int idShip) {
    // Appends even if the id is already listed.
    records_.TD().listNewShipUnlock.push_back(idShip);
}

bool KeeperHangar::IsNewShip(int idShip) {
    const auto& list = records_.TD().listNewShipUnlock;
    return std::find(list.begin(), list.end(), idShip) != list.end();
}

void KeeperHangar::RemoveNewShipUnlocked(int idShip) {
    auto& list = records_.TD().listNewShipUnlock;
    auto it = std::find(list.begin(), list.end(), idShip);
    // Removes one entry per call, and an id that is not listed is ignored.
    if (it != list.end())
        list.erase(it);
}

bool KeeperHangar::IsHasNewShip() {
    return !records_.TD().listNewShipUnlock.empty();
}
int KeeperHangar::GetSumShipCanEvolve() {
    return records_.TD().sumShipCanEvolve;
}
// Stores the caller's count as given; it is not derived from the ships, so it must be set again
// when they change.
void KeeperHangar::SetSumShipCanEvolve(int sum) {
    records_.TD().sumShipCanEvolve = sum;
}
