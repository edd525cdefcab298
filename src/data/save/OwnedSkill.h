#pragma once

#include "data/types/PilotSkill.h"

// An older pilot skill the player owns, mirrored into the user-data map.
struct OwnedSkill {
    PILOT_SKILL nameSkill = PILOT_SKILL::GUNNERY;
    int idSkill = 0;
    float power = 0;
    int level = 0;
    int num_upgrade = 0;

    static constexpr const char* KEY_STORE_SKILL = "skill_@?@";
    static constexpr const char* KEY_STORE_LEVEL_SKILL = "skill_@?@_level";
    static constexpr const char* KEY_STORE_POWER_SKILL = "skill_@?@_power";
    static constexpr const char* KEY_STORE_NUM_UPGRADE = "skill_@?@_num_upgrade";
};
