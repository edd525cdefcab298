#pragma once

#include "data/content/WaveType.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

// The analytics record of one campaign level or endless run. Kept in memory only.
class AnalyticInGame {
public:
    static constexpr int kDeathPointsKept = 4;
    static constexpr int kBossPhasesPreset = 4;

    int level = 0;
    std::string levelType;
    int64_t levelStartTime = 0;
    int64_t levelEndTime = 0;
    int64_t duration = 0;
    int wave_passed = 0;
    int revive_times = 0;
    int revive_ads = 0;
    int revive_gem = 0;
    bool booster_gunupgrade = false;
    bool booster_shield = false;
    bool booster_overload = false;
    int deadCount = 0;
    std::array<int, kDeathPointsKept> deathPoints{};
    // Deaths per boss phase; phases 1 to 4 are preset, a later phase gets its own entry on its first death.
    std::map<int, int> bossDeadPhases;
    float boss_duration = 0;
    float miniboss_duration = 0;
    int reward_gold = 0;
    int reward_gem = 0;
    int reward_gold_drop = 0;
    std::string reward_piece;
    int view_ads_bonus = 0;
    int item_life_coll = 0, item_bomb_coll = 0, item_ship_coll = 0, item_shield_coll = 0;
    int item_life = 0, item_bomb = 0, item_ship = 0, item_shield = 0;

    // "miniboss" every eighth level from the fourth, "boss" every eighth, else "normal".
    static std::string_view LevelTypeOf(int level);

    void StartLevel(int currentLevel);
    void EndLevel();
    void ClearData();
    void PassWave() { ++wave_passed; }
    void SetBossMiniBossDuration(WaveType waveType, float time);
    void Revive(bool ads, bool free, int gem);
    void Die(int waveNumer);
    void DieAtBossPhase(int phase) { ++bossDeadPhases[phase]; }
    void KillEnemy(std::string_view /*enemyName*/) {}
    void Reward(int gold, int gem, int goldDrop, std::string rewardPiece);
};
