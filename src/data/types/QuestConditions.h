#pragma once

#include "data/types/QuestType2.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The conditions of each quest kind. All 27 names are distinct, so a name alone identifies its ladder in
// the quest configuration; the quest file stores the member's exact name.
enum class QUEST_KILLER { ANY_ENEMY = 0, RANDOM_SHIP = 1, ANY_ENEMY_WEEKLY = 2, ANY_ENEMY_ACHIEVEMENTS = 3 };
enum class QUEST_SPEND {
    SPEND_CRYSTAL = 0,
    SPEND_GOLD = 1,
    UPGRADE = 2,
    USE_BOOSTER_ACHIEVEMENTS = 3,
    TOTAL_LEVEL_SHIP_ACHIEVEMENTS = 4
};
enum class QUEST_PERFORMANCE { PASS_WAVE_WITH_TIME = 0, GET_STAR_ACHIEVEMENTS = 1 };
enum class QUEST_ITEM {
    POWER_UP_COLLECTED = 0,
    KILL_ENEMY_OVERLOAD = 1,
    PICK_GOLD = 2,
    COLLECTION_SHIP_ACHIEVEMENTS = 3,
    COMPLETE_A_DAILY_QUEST = 4
};
enum class QUEST_DIVERSITY {
    PASS_WAVE_X_ENDLESS_WEEKLY = 0,
    PASS_X_CAMPAIGN = 1,
    PASS_WAVE_X_ENDLESS = 2,
    PASS_X_CAMPAIGN_ACHIEVEMENTS = 3,
    PASS_WAVE_X_ENDLESS_ACHIEVEMENTS = 4
};
enum class QUEST_BOSS {
    KILLER_BOSS_WEEKLY = 0,
    KILLER_MINIBOSS_WEEKLY = 1,
    KILLER_BOSS = 2,
    KILLER_MINIBOSS = 3
};
enum class QUEST_ADS { VIDEO_ADS = 0 };
enum class QUEST_LOGIN { LOGIN = 0 };

namespace QuestConditions {
// The member names of a kind's condition enumeration, in member order.
std::span<const std::string_view> Names(QUEST_TYPE2 kind);
// The member of the kind's enumeration with exactly that name, as its number; none when it names none.
std::optional<int> Parse(QUEST_TYPE2 kind, std::string_view name);
// The name of member `condition` of the kind's enumeration; empty outside it.
std::string_view Name(QUEST_TYPE2 kind, int condition);

// The conditions a new daily quest of the kind draws among (the store passes ANY_ENEMY to its KILLER).
std::span<const std::string_view> DailyDraws(QUEST_TYPE2 kind);
// The eight achievements in the store's order, each with its kind.
std::span<const std::pair<QUEST_TYPE2, std::string_view>> Achievements();
bool IsAchievement(std::string_view condition);
// Whether the quest store makes quests of this condition (so its ladder must exist).
bool MadeByStore(std::string_view condition);
} // namespace QuestConditions
