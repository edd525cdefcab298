/*
 * Keeps one progress row per campaign level and derives the star total and the reachable level
 * from those rows. A play or a revive raises a counter and marks the level as last played; a
 * result goes through UpdateLevelProgress, which keeps the best star, brings the star total up to
 * date and copies the row to the user-data map. Readers answer 0 for a level that has no row.
 */
#include "data/save/keeper/KeeperCampaign.h"

#include "core/Static.h"
#include "data/save/UserDataMap.h"
#include "data/save/keeper/RecordRows.h"
#include "data/save/keeper/SaveClock.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

using namespace keeper;

namespace {
// Caps GetMaxLevel: with 97 levels won, the next one would otherwise be 98.
constexpr int kLastPlayableLevel = 97;
} // namespace

// Both arguments are kept by reference and must outlive this object. The optional services are
// looked up at each use, so they may be filled in after construction.
KeeperCampaign::KeeperCampaign(SaveRecords& records, const SaveServices& services)
    : records_(records), services_(services) {}

// Null when the level has no row. The pointer goes into the vector, so adding or dropping rows
// makes it invalid.
LevelProgress* KeeperCampaign::GetLevelProgress(int level) {
    return FindRow(records_.PP().levelProgress, [&](const LevelProgress& row) { return row.level == level; });
}

// The member pointer picks the counter to raise, which lets plays and revives share the row
// creation and the last-played update.
void KeeperCampaign::CountOnLevel(int level, int LevelProgress::*count) {
    LevelProgress& row = RowOrNew(records_.PP().levelProgress, GetLevelProgress(level), [&] {
        LevelProgress fresh;
        fresh.level = level;
        return fresh;
    });
    row.*count = engine::Mathf::SaturatingAdd(row.*count, 1);
    records_.PP().lastPlayedLevel = level;
}

void KeeperCampaign::PlayLevel(int level) {
    CountOnLevel(level, &LevelProgress::totalPlayedTimes);
}

namespace {
// Counts how often each rating was reached; a result of 0 stars is not counted.
void CountStar(LevelProgress& row, int star) {
    if (star == 3)
        row.threeStarCount = engine::Mathf::SaturatingAdd(row.threeStarCount, 1);
    else if (star == 2)
        row.twoStarCount = engine::Mathf::SaturatingAdd(row.twoStarCount, 1);
    else if (star == 1)
        row.oneStarCount = engine::Mathf::SaturatingAdd(row.oneStarCount, 1);
}
} // namespace

void KeeperCampaign::UpdateLevelProgress(int level, bool result, int star) {
    LevelProgress* row = GetLevelProgress(level);
    if (row) {
        if (result)
            row->winTimes = engine::Mathf::SaturatingAdd(row->winTimes, 1);
        // Only the best rating is kept, while CountStar records the one just earned: a 1-star
        // replay of a 3-star level leaves star at 3 and raises oneStarCount.
        if (row->star < star)
            row->star = star;
        RecomputeTotalStar();
        CountStar(*row, star);
    } else {
        LevelProgress fresh;
        fresh.level = level;
        // A result without an earlier PlayLevel still counts as one play.
        fresh.totalPlayedTimes = 1;
        fresh.winTimes = result ? 1 : 0;
        fresh.star = star;
        CountStar(fresh, star);
        records_.PP().levelProgress.push_back(fresh);
        // Taken after push_back, since the vector may have moved its rows.
        row = &records_.PP().levelProgress.back();
        records_.PD().totalStar += star;
    }
    FakePlayerProgress(*row);
}

void KeeperCampaign::DropUnknownLevelRows() {
    std::vector<LevelProgress>& rows = records_.PP().levelProgress;
    std::unordered_set<int> seen;
    size_t before = rows.size();
    std::erase_if(rows, [&](const LevelProgress& row) {
        // Without an isLevel service only repeats are dropped. insert reports false for a level
        // already seen, so the first row stays.
        return (services_.isLevel && !services_.isLevel(row.level)) || !seen.insert(row.level).second;
    });
    if (rows.size() != before)
        engine::Log::Error("{}{}: dropped {} progress rows of levels the game does not have or repeated",
                           Static::strPathSavedRData(), SaveRecords::kPlayerProgressFile,
                           before - rows.size());
}

void KeeperCampaign::RecomputeTotalStar() {
    records_.PD().totalStar = TotalStar();
}

// Counts the won levels and adds one, rather than looking for the highest: stars on levels 1, 2
// and 3 give 4, but stars on 1 and 3 alone give 3. Rows with level 0 or below do not count, and an
// empty list gives 1.
int KeeperCampaign::GetMaxLevel() {
    int won = 0;
    for (const LevelProgress& row : records_.PP().levelProgress)
        if (row.star > 0 && row.level > 0)
            ++won;
    return std::min(won + 1, kLastPlayableLevel);
}

bool KeeperCampaign::IsLevelPlayable(int level) {
    return GetMaxLevel() >= level;
}
int KeeperCampaign::LastPlayedLevel() {
    return records_.PP().lastPlayedLevel;
}
int KeeperCampaign::LastPlayedLevelTotalPlayTimes() {
    return GetLevelPlayedTimes(records_.PP().lastPlayedLevel);
}

int KeeperCampaign::GetLevelPlayedTimes(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->totalPlayedTimes : 0;
}

int KeeperCampaign::GetStarRatingByLevel(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->star : 0;
}

int KeeperCampaign::GetLevelWinTime(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return row ? row->winTimes : 0;
}

int KeeperCampaign::GetStarRatingCountByLevel(int level, int star) {
    LevelProgress* row = GetLevelProgress(level);
    if (!row)
        return 0;
    switch (star) {
    case 1:
        return row->oneStarCount;
    case 2:
        return row->twoStarCount;
    case 3:
        return row->threeStarCount;
    default:
        return 0;
    }
}

// Sums the best rating of each level, so replays add nothing unless they improve it.
int KeeperCampaign::TotalStar() {
    int total = 0;
    for (const LevelProgress& row : records_.PP().levelProgress)
        total += row.star;
    return total;
}

// Adds one revive rather than setting a count, and also makes the level the last one played.
void KeeperCampaign::SetCountReviveLevel(int level) {
    CountOnLevel(level, &LevelProgress::totalRevive);
}

bool KeeperCampaign::IsFirstReviveLevel(int level) {
    LevelProgress* row = GetLevelProgress(level);
    return !row || row->totalRevive == 0;
}

// Writes the row under three keys ending in the level number, such as "zun_campaign_star_lv_5" for
// level 5. Does nothing when there is no user-data map.
void KeeperCampaign::FakePlayerProgress(const LevelProgress& row) {
    if (!services_.userData)
        return;
    std::string id = std::to_string(row.level);
    UserDataMap& map = *services_.userData;
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelPlayed, "@id@", id), row.totalPlayedTimes);
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelStar, "@id@", id), row.star);
    map.AddValue(UserDataMap::FillTemplate(kKeyLevelWin, "@id@", id), row.winTimes);
}

// Jumps the campaign to a level by treating the number of rows as the level reached, which fits
// rows that run from 1 upward in order. With three 3-star rows, level 5 adds rows 4 and 5 at 2
// stars each, for a total of 13; level 2 keeps the first two rows.
void KeeperCampaign::SetCurrentPlayProgress(int level) {
    auto& rows = records_.PP().levelProgress;
    int count = static_cast<int>(rows.size());
    if (count < level) {
        for (int l = count + 1; l <= level; ++l) {
            LevelProgress row;
            row.level = l;
            row.totalPlayedTimes = 1;
            row.winTimes = 1;
            row.star = 2;
            row.twoStarCount = 1;
            rows.push_back(row);
        }
    } else {
        // A negative level would become a huge size_t, so it is raised to 0, which clears the
        // list.
        rows.resize(static_cast<size_t>(std::max(level, 0)));
    }
    records_.PP().lastPlayedLevel = level;
    RecomputeTotalStar();
}
