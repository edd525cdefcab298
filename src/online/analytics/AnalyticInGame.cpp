/*
 * Fills the record of one level or run from its start to its result. StartLevel wipes the record
 * and stamps the start time; deaths, revives and boss times are then added as they happen, and
 * Reward stores the outcome. EndLevel subtracts the stored start from the current time, so it
 * needs a StartLevel before it. Revive also updates the session totals in AnalyticDataCollector.
 */
#include "online/analytics/AnalyticInGame.h"

#include "core/Static.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/analytics/Spent_crystal.h"

std::string_view AnalyticInGame::LevelTypeOf(int level) {
    // Level 12 leaves 4 and is a miniboss, level 16 leaves 0 and is a boss, level 13 leaves 5 and
    // is normal.
    switch (level % 8) {
    case 4:
        return "miniboss";
    case 0:
        return "boss";
    default:
        return "normal";
    }
}

void AnalyticInGame::StartLevel(int currentLevel) {
    ClearData();
    level = currentLevel;
    levelType = LevelTypeOf(currentLevel);
    levelStartTime = Static::CurrentTimeInSecond();
}

void AnalyticInGame::EndLevel() {
    levelEndTime = Static::CurrentTimeInSecond();
    duration = levelEndTime - levelStartTime;
}

void AnalyticInGame::ClearData() {
    // The boosters are the ship's to write, and a record is new for every run anyway.
    bool gun = booster_gunupgrade, shield = booster_shield, overload = booster_overload;
    *this = AnalyticInGame();
    booster_gunupgrade = gun;
    booster_shield = shield;
    booster_overload = overload;
    for (int phase = 1; phase <= kBossPhasesPreset; ++phase)
        bossDeadPhases[phase] = 0;
}

void AnalyticInGame::SetBossMiniBossDuration(WaveType waveType, float time) {
    if (waveType == WaveType::Boss)
        boss_duration = time;
    else if (waveType == WaveType::MiniBoss)
        miniboss_duration = time;
}

void AnalyticInGame::Revive(bool ads, bool /*free*/, int gem) {
    if (ads) {
        // The ad branch wins even if gem is not zero: no crystal spending is reported then, though
        // the gem amount still joins revive_gem below.
        revive_ads = 1;
        ++AnalyticDataCollector::Instance().viewVideosRevive;
    } else if (gem == 1 || gem == 2 || gem == 4) {
        Spent_crystal reason = gem == 1   ? Spent_crystal::revive_x1
                               : gem == 2 ? Spent_crystal::revive_x2
                                          : Spent_crystal::revive_x4;
        AnalyticDataCollector::SpentGem(reason, gem);
    }
    revive_gem += gem;
    ++revive_times;
}

void AnalyticInGame::Die(int waveNumer) {
    // Deaths past the fourth are dropped, which keeps the index inside deathPoints; deadCount
    // therefore stops at 4.
    if (deadCount >= kDeathPointsKept)
        return;
    deathPoints[deadCount] = waveNumer;
    ++deadCount;
}

void AnalyticInGame::Reward(int gold, int gem, int goldDrop, std::string rewardPiece) {
    reward_gold = gold;
    reward_gem = gem;
    reward_gold_drop = goldDrop;
    reward_piece = std::move(rewardPiece);
}
