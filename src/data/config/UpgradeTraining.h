/*
 * Holds the upgrade numbers and pictures of one pilot skill and converts them to and from JSON.
 * UpgradeConfig replaces id and base_gold_to_up_level in its own copies, so the asset's values for
 * those two do not reach its lookups.
 */
#pragma once

#include "core/ItemName.h"
#include "data/types/PilotSkill.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One older pilot skill's row of the upgrade table. The skill id is the row's position in the asset.
struct UpgradeTraining {
    int id = 0;
    PILOT_SKILL nameSkill = PILOT_SKILL::GUNNERY;
    std::string description;
    ITEM_NAME itemNameForUpgrade = ITEM_NAME::GUNERY_CARD;
    int num_upgrade = 0;
    int max_upgrade = 2;
    int num_card_to_unlock = 10;
    int num_card_to_upgrade = 10;
    int level = 0;
    int max_level = 10;
    float base_gold_to_up_level = 10000;
    float base_percent_damage_inc_after_upgrade = 5;
    float base_power = 0;
    std::string spriteDefault;
    std::vector<std::string> listSpriteUpGrade;

    // The member names serve as the JSON keys, so renaming a member changes the asset format. A
    // key absent from the asset leaves the initial value given above, for example max_upgrade = 2.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UpgradeTraining, id, nameSkill, description,
                                                itemNameForUpgrade, num_upgrade, max_upgrade,
                                                num_card_to_unlock, num_card_to_upgrade, level, max_level,
                                                base_gold_to_up_level, base_percent_damage_inc_after_upgrade,
                                                base_power, spriteDefault, listSpriteUpGrade)
};
