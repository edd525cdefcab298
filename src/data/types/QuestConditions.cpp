/*
 * Holds fixed tables of condition names and answers lookups on them by quest kind or by name. The
 * outer tables are indexed by the kind's number, and a condition's number is its position in its
 * kind's list, so both orders must match the enumerations. Parse and Name convert between name and
 * number over the same list, while the draw and achievement tables pick out what new quests are
 * made from. Returned spans and names view static storage, so callers may keep them.
 */
#include "data/types/QuestConditions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
using Names = std::span<const std::string_view>;

constexpr std::string_view kKiller[] = {"ANY_ENEMY", "RANDOM_SHIP", "ANY_ENEMY_WEEKLY",
                                        "ANY_ENEMY_ACHIEVEMENTS"};
constexpr std::string_view kSpend[] = {"SPEND_CRYSTAL", "SPEND_GOLD", "UPGRADE", "USE_BOOSTER_ACHIEVEMENTS",
                                       "TOTAL_LEVEL_SHIP_ACHIEVEMENTS"};
constexpr std::string_view kPerformance[] = {"PASS_WAVE_WITH_TIME", "GET_STAR_ACHIEVEMENTS"};
constexpr std::string_view kItem[] = {"POWER_UP_COLLECTED", "KILL_ENEMY_OVERLOAD", "PICK_GOLD",
                                      "COLLECTION_SHIP_ACHIEVEMENTS", "COMPLETE_A_DAILY_QUEST"};
constexpr std::string_view kDiversity[] = {"PASS_WAVE_X_ENDLESS_WEEKLY", "PASS_X_CAMPAIGN",
                                           "PASS_WAVE_X_ENDLESS", "PASS_X_CAMPAIGN_ACHIEVEMENTS",
                                           "PASS_WAVE_X_ENDLESS_ACHIEVEMENTS"};
constexpr std::string_view kBoss[] = {"KILLER_BOSS_WEEKLY", "KILLER_MINIBOSS_WEEKLY", "KILLER_BOSS",
                                      "KILLER_MINIBOSS"};
constexpr std::string_view kAds[] = {"VIDEO_ADS"};
constexpr std::string_view kLogin[] = {"LOGIN"};
// One entry per kind in QUEST_TYPE2 order. A kind added to the count but not here would get an
// empty list, without a compile error.
constexpr std::array<Names, kQuestType2Count> kAllNames = {kKiller,    kSpend, kPerformance, kItem,
                                                           kDiversity, kBoss,  kAds,         kLogin};

// The draw lists are subsets, so a position here is not a condition number: UPGRADE is second in
// the spend draws but number 2, the third, in the full list.
constexpr std::string_view kKillerDraws[] = {"ANY_ENEMY", "RANDOM_SHIP", "ANY_ENEMY_WEEKLY"};
constexpr std::string_view kSpendDraws[] = {"SPEND_GOLD", "UPGRADE"};
constexpr std::string_view kPerformanceDraws[] = {"PASS_WAVE_WITH_TIME"};
constexpr std::string_view kItemDraws[] = {"POWER_UP_COLLECTED", "KILL_ENEMY_OVERLOAD", "PICK_GOLD"};
constexpr std::string_view kDiversityDraws[] = {"PASS_WAVE_X_ENDLESS"};
constexpr std::string_view kBossDraws[] = {"KILLER_BOSS", "KILLER_MINIBOSS"};
constexpr std::array<Names, kQuestType2Count> kAllDraws = {
    kKillerDraws, kSpendDraws, kPerformanceDraws, kItemDraws, kDiversityDraws, kBossDraws, kAds, kLogin};

// Each name must also stand in the full list of the kind beside it, or Parse with that pair finds
// nothing.
constexpr std::pair<QUEST_TYPE2, std::string_view> kAchievements[] = {
    {QUEST_TYPE2::KILLER, "ANY_ENEMY_ACHIEVEMENTS"},
    {QUEST_TYPE2::SPEND, "USE_BOOSTER_ACHIEVEMENTS"},
    {QUEST_TYPE2::SPEND, "TOTAL_LEVEL_SHIP_ACHIEVEMENTS"},
    {QUEST_TYPE2::PERFORMANCE, "GET_STAR_ACHIEVEMENTS"},
    {QUEST_TYPE2::ITEM, "COLLECTION_SHIP_ACHIEVEMENTS"},
    {QUEST_TYPE2::DIVERSITY, "PASS_X_CAMPAIGN_ACHIEVEMENTS"},
    {QUEST_TYPE2::DIVERSITY, "PASS_WAVE_X_ENDLESS_ACHIEVEMENTS"},
    {QUEST_TYPE2::ITEM, "COMPLETE_A_DAILY_QUEST"},
};

bool Contains(Names names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A number outside the enumeration, such as one cast from stored data, gives an empty list, so
// callers need no range check of their own.
Names Of(const std::array<Names, kQuestType2Count>& table, QUEST_TYPE2 kind) {
    int index = static_cast<int>(kind);
    return index >= 0 && index < kQuestType2Count ? table[index] : Names{};
}
} // namespace

namespace QuestConditions {

// Within this namespace Names means this function and hides the alias above, which is why the span
// type is spelled out.
std::span<const std::string_view> Names(QUEST_TYPE2 kind) {
    return Of(kAllNames, kind);
}

// SPEND with "UPGRADE" gives 2; KILLER with the same name gives none, since only the given kind's
// list is searched.
std::optional<int> Parse(QUEST_TYPE2 kind, std::string_view name) {
    auto names = Names(kind);
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<int>(it - names.begin());
}

std::string_view Name(QUEST_TYPE2 kind, int condition) {
    auto names = Names(kind);
    return condition >= 0 && condition < static_cast<int>(names.size()) ? names[condition]
                                                                        : std::string_view();
}

std::span<const std::string_view> DailyDraws(QUEST_TYPE2 kind) {
    return Of(kAllDraws, kind);
}

std::span<const std::pair<QUEST_TYPE2, std::string_view>> Achievements() {
    return kAchievements;
}

// Looks in the table rather than for a suffix, because COMPLETE_A_DAILY_QUEST is an achievement
// without one.
bool IsAchievement(std::string_view condition) {
    return std::any_of(std::begin(kAchievements), std::end(kAchievements),
                       [&](const auto& entry) { return entry.second == condition; });
}

bool MadeByStore(std::string_view condition) {
    if (IsAchievement(condition) || condition == "ANY_ENEMY")
        return true;
    // The KILLER draws are skipped since ANY_ENEMY alone counts there: RANDOM_SHIP gives false,
    // PICK_GOLD true.
    for (int kind = 0; kind < kQuestType2Count; ++kind)
        if (kind != static_cast<int>(QUEST_TYPE2::KILLER) && Contains(kAllDraws[kind], condition))
            return true;
    return false;
}

} // namespace QuestConditions
