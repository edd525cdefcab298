#pragma once

#include "core/ItemName.h"
#include "data/config/InventoryUpgradeConfig.h"
#include "data/types/PilotSkill.h"
#include "data/types/ShipName.h"

#include <map>
#include <string>

// Lookups of the upgrade table. The wrapper keeps its own copies of the rows, keyed by their position
// in the asset, so a ship id or skill id is a row index.
class UpgradeConfig {
public:
    UpgradeConfig() = default;
    explicit UpgradeConfig(InventoryUpgradeConfig asset);

    InventoryUpgradeConfig inventUpgrade;
    const std::map<int, UpgradeShip>& dicShipConfig() const { return _listUpgrade; }
    const std::map<int, UpgradeTraining>& dicTrainConfig() const { return _listTraining; }

    // The row of that ship id (not a SHIP_NAME), or null.
    const UpgradeShip* GetShipConfig(int shipName) const;
    int GetSumShip() const { return static_cast<int>(_listUpgrade.size()); }
    // Id of the first ship (skill) row with that name, -1 when none.
    int GetIdShipFromName(SHIP_NAME name) const;
    int GetIdSkillFromName(PILOT_SKILL name) const;
    const UpgradeShip* GetShipConfigFromPieceName(ITEM_NAME item) const;
    const UpgradeTraining* GetSKillConfigFromPieceName(ITEM_NAME item) const;
    const UpgradeTraining* GetSkillConfig(int idSkill) const;
    const UpgradeTraining* GetTrainingUpgrade(int idTraining) const { return GetSkillConfig(idTraining); }
    int GetSumSkill() const { return static_cast<int>(inventUpgrade.listTraining.size()); }
    // The price is the same at every level and the card count at every upgrade.
    float GetInforGoldToUpLevelSkill(int level, int idSkill) const;
    int GetSumCardToUpGradeSkill(int idSkill, int numUpgrade) const;
    // base percent x upgrades x max(level, 1), rounded half to even.
    int GetPercentDamageSkillAfterUpgrade(int idSkill, int num_upgrade, int level) const;
    float GetPercentDamageAfterUpLevel() const { return 0; }
    float GetPercentDamageAfterEvolve() const { return 0; }

    // Pictures; the empty name when there is none.
    // The background of that evolve stage, clamped to the list.
    std::string GetSpriteBackForEvole(int numEvole) const;
    // The background of the ship's rarity: RARE and EPIC use stages 1 and 2, the starter ship stage 0.
    std::string GetBackgoundShipRarity(int shipId) const;
    // The picture of that stage, the default picture past the end of the list.
    std::string GetSpriteEvoleShip(int idShip, int numerEvole) const;
    std::string GetSpriteDefaultShip(int idShip) const;
    std::string GetSpritePreShow(int idShip) const;
    std::string GetSpriteShipSelected(int idShip) const;
    std::string GetSpriteDefaultSkill(int idSkill) const;
    // The default picture for stage 0, else the upgrade picture of that stage.
    std::string GetSpriteUpgradeSkill(int idSkill, int numerEvole) const;

private:
    std::map<int, UpgradeShip> _listUpgrade;
    std::map<int, UpgradeTraining> _listTraining;
};
