/*
 * Copies the asset's ship and training rows into two maps keyed by row index, and answers the
 * other queries from those copies. The getters that take an id go through GetShipConfig or
 * GetSkillConfig and turn a null row into 0 or an empty name. Searches by name or piece walk a map
 * in id order, so the lowest matching id wins. Background pictures are the exception: they come
 * straight from the asset's list.
 */
#include "data/config/UpgradeConfig.h"

#include "core/Static.h"

#include <algorithm>
#include <cmath>

UpgradeConfig::UpgradeConfig(InventoryUpgradeConfig asset) : inventUpgrade(std::move(asset)) {
    for (int k = 0; k < static_cast<int>(inventUpgrade.listUpgradeConfig.size()); ++k) {
        UpgradeShip row = inventUpgrade.listUpgradeConfig[k];
        // The id stored in the asset is overwritten, so a row's id and its map key agree.
        row.id = k;
        _listUpgrade[k] = row;
    }
    for (int k = 0; k < static_cast<int>(inventUpgrade.listTraining.size()); ++k) {
        const UpgradeTraining& source = inventUpgrade.listTraining[k];
        // Every field but the level price is copied: that one keeps the fresh record's value.
        UpgradeTraining row = source;
        // The copy therefore holds 10000, the member's default, whatever the asset says;
        // inventUpgrade still has the asset's number.
        row.base_gold_to_up_level = UpgradeTraining{}.base_gold_to_up_level;
        row.id = k;
        _listTraining[k] = row;
    }
}

const UpgradeShip* UpgradeConfig::GetShipConfig(int shipName) const {
    auto it = _listUpgrade.find(shipName);
    return it == _listUpgrade.end() ? nullptr : &it->second;
}

int UpgradeConfig::GetIdShipFromName(SHIP_NAME name) const {
    for (const auto& [id, row] : _listUpgrade)
        if (row.nameShip == name)
            return id;
    // Ids start at 0, so -1 cannot be mistaken for a row, and GetShipConfig(-1) gives null.
    return -1;
}

int UpgradeConfig::GetIdSkillFromName(PILOT_SKILL name) const {
    for (const auto& [id, row] : _listTraining)
        if (row.nameSkill == name)
            return id;
    return -1;
}

const UpgradeShip* UpgradeConfig::GetShipConfigFromPieceName(ITEM_NAME item) const {
    for (const auto& [id, row] : _listUpgrade)
        if (row.itemNamePieceForUpgrade == item)
            return &row;
    return nullptr;
}

const UpgradeTraining* UpgradeConfig::GetSKillConfigFromPieceName(ITEM_NAME item) const {
    for (const auto& [id, row] : _listTraining)
        if (row.itemNameForUpgrade == item)
            return &row;
    return nullptr;
}

const UpgradeTraining* UpgradeConfig::GetSkillConfig(int idSkill) const {
    auto it = _listTraining.find(idSkill);
    return it == _listTraining.end() ? nullptr : &it->second;
}

float UpgradeConfig::GetInforGoldToUpLevelSkill(int, int idSkill) const {
    const UpgradeTraining* row = GetSkillConfig(idSkill);
    return row ? row->base_gold_to_up_level : 0;
}

int UpgradeConfig::GetSumCardToUpGradeSkill(int idSkill, int) const {
    const UpgradeTraining* row = GetSkillConfig(idSkill);
    return row ? row->num_card_to_upgrade : 0;
}

int UpgradeConfig::GetPercentDamageSkillAfterUpgrade(int idSkill, int num_upgrade, int level) const {
    const UpgradeTraining* row = GetSkillConfig(idSkill);
    if (!row)
        return 0;
    // A base of 5 with 2 upgrades at level 0 gives 5 x 2 x 1 = 10; without the max, level 0 would
    // wipe out the bonus.
    float percent = row->base_percent_damage_inc_after_upgrade * num_upgrade * std::max(level, 1);
    // In the default rounding mode, 2.5 becomes 2 and 7.5 becomes 8.
    return static_cast<int>(std::nearbyint(percent));
}

std::string UpgradeConfig::GetSpriteBackForEvole(int numEvole) const {
    const auto& list = inventUpgrade.listBackGroundNumerEvole;
    // An empty list must leave here, since the clamp below would get an upper bound of -1, under
    // its lower bound of 0. With three pictures, stage 7 reads index 2 and stage -1 reads index 0.
    if (list.empty())
        return {};
    return list[std::clamp(numEvole, 0, static_cast<int>(list.size()) - 1)];
}

std::string UpgradeConfig::GetBackgoundShipRarity(int shipId) const {
    int rarity = Static::GetRarityByShipId(shipId);
    // Any rarity other than 1 or 2 falls back to stage 0.
    return GetSpriteBackForEvole(rarity == 1 || rarity == 2 ? rarity : 0);
}

std::string UpgradeConfig::GetSpriteEvoleShip(int idShip, int numerEvole) const {
    const UpgradeShip* row = GetShipConfig(idShip);
    if (!row)
        return {};
    // Stage 0 is the first list entry here, unlike in GetSpriteUpgradeSkill; a negative stage also
    // ends at the default picture.
    if (numerEvole >= 0 && numerEvole < static_cast<int>(row->listSpriteEvolve.size()))
        return row->listSpriteEvolve[numerEvole];
    return row->spriteDefault;
}

std::string UpgradeConfig::GetSpriteDefaultShip(int idShip) const {
    const UpgradeShip* row = GetShipConfig(idShip);
    return row ? row->spriteDefault : std::string();
}

std::string UpgradeConfig::GetSpritePreShow(int idShip) const {
    const UpgradeShip* row = GetShipConfig(idShip);
    return row ? row->spritePreShow : std::string();
}

std::string UpgradeConfig::GetSpriteShipSelected(int idShip) const {
    const UpgradeShip* row = GetShipConfig(idShip);
    return row ? row->spriteSelected : std::string();
}

std::string UpgradeConfig::GetSpriteDefaultSkill(int idSkill) const {
    const UpgradeTraining* row = GetSkillConfig(idSkill);
    return row ? row->spriteDefault : std::string();
}

std::string UpgradeConfig::GetSpriteUpgradeSkill(int idSkill, int numerEvole) const {
    const UpgradeTraining* row = GetSkillConfig(idSkill);
    if (!row)
        return {};
    if (numerEvole == 0)
        return row->spriteDefault;
    // Stage 0 was handled above and has no list entry, so stage 1 reads index 0. With two upgrade
    // pictures, stage 3 gives index 2, which is out of range and yields the empty name rather than
    // the default picture.
    int index = numerEvole - 1;
    if (index >= 0 && index < static_cast<int>(row->listSpriteUpGrade.size()))
        return row->listSpriteUpGrade[index];
    return {};
}
