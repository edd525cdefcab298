#pragma once

#include "data/save/keeper/SaveRecords.h"
#include "data/save/keeper/SaveServices.h"

#include <string>
#include <vector>

// The campaign rows of document "02": plays, wins, stars and revives per level, and the star total
// that document "00" keeps. Every row change is mirrored to the user-data map.
class KeeperCampaign {
public:
    KeeperCampaign(SaveRecords& records, const SaveServices& services);

    // Campaign.
    LevelProgress* GetLevelProgress(int level);
    void PlayLevel(int level);
    void UpdateLevelProgress(int level, bool result, int star);
    int GetMaxLevel();
    bool IsLevelPlayable(int level);
    int LastPlayedLevel();
    int LastPlayedLevelTotalPlayTimes();
    int GetLevelPlayedTimes(int level);
    int GetStarRatingByLevel(int level);
    int GetLevelWinTime(int level);
    int GetStarRatingCountByLevel(int level, int star);
    int TotalStar();
    void SetCountReviveLevel(int level);
    bool IsFirstReviveLevel(int level);
    void FakePlayerProgress(const LevelProgress& row);
    void SetCurrentPlayProgress(int level);

    // Drops the progress rows of levels the game does not have, and repeats of a level's row (the
    // first is the one read), so that a stored list cannot grow the save past what it reads back.
    void DropUnknownLevelRows();

    // The mirror key templates of the user-data map.
    static constexpr const char* kKeyLevelPlayed = "zun_campaign_times_played_lv_@id@";
    static constexpr const char* kKeyLevelStar = "zun_campaign_star_lv_@id@";
    static constexpr const char* kKeyLevelWin = "zun_campaign_times_win_lv_@id@";

private:
    // Counts one more of `count` on the level's row (a new row when the level has none) and makes it the
    // last level played.
    void CountOnLevel(int level, int LevelProgress::*count);
    void RecomputeTotalStar();

    SaveRecords& records_;
    const SaveServices& services_;
};
