/*
 * Computes ship power, upgrade prices, level difficulty and gold rewards as static functions that
 * hold no state. Balance values are fetched through Scaling() at each call, so changed registry
 * data takes effect at once; UpgradeShipCost, ShipUpgradeCostMultiplier and GoldByLevel use fixed
 * numbers and work without a registry. Ship power feeds the endless start wave, and level
 * difficulty feeds the level reward.
 */
#include "data/content/Formula.h"

#include "data/GameData.h"
#include "data/content/DifficultScaling.h"
#include "data/content/FormulaType.h"

#include "core/Static.h"

#include "engine/io/ContentError.h"

#include <cmath>

const DifficultScaling& Formula::Scaling() {
    GameData* data = GameData::Instance();
    if (!data)
        throw engine::ContentError("Data/DifficultScaling: no balance data loaded");
    return data->difficultScaling;
}

float Formula::GetShipUpgradeModifier(int shipLevel) {
    return Scaling().upgradeAmount * static_cast<float>(shipLevel - 1) + 1.f;
}

float Formula::GetShipEvolveModifier(int shipEvolve) {
    // Evolution compounds while levels add linearly: at the default 0.5, two evolutions give 1.5 *
    // 1.5 = 2.25.
    return powf(1.f + Scaling().evolvePower, static_cast<float>(shipEvolve));
}

float Formula::GetShipPower(int shipLevel, int shipEvolve, float rarityMod) {
    float power = Scaling().baseShipPower * GetShipUpgradeModifier(shipLevel) *
                  GetShipEvolveModifier(shipEvolve) * rarityMod;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(power);
}

int Formula::UpgradeShipCost(int shipLevel) {
    float p = powf(static_cast<float>(shipLevel * 60), 1.31f);
    // Adds 800 and cuts down to a whole hundred: level 1 gives p of about 213, so 1013 becomes
    // 1000.
    return static_cast<int>((p + 800.f) / 100.f) * 100;
}

std::pair<int, int> Formula::ShipUpgradeCostMultiplier(int level) {
    if (level == 1)
        return {0, 0};
    if (level < 10)
        return {2, 0};
    if (level < 20)
        return {2, 1};
    if (level < 40)
        return {3, -3};
    if (level < 60)
        return {4, -6};
    return {5, -9};
}

int Formula::GetLevelDifficulty(int levelNumber) {
    const auto& rows = Scaling().difficults;
    int n = levelNumber <= 0 ? 8 : levelNumber;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        // The first bracketing pair wins, so a level equal to an inner row is the upper end of the
        // earlier pair. This relies on rows ascending by level.
        if (rows[i].level <= n && rows[i + 1].level >= n)
            return static_cast<int>(Static::DifficultStatCalculate(
                static_cast<float>(n), static_cast<float>(rows[i].level),
                static_cast<float>(rows[i + 1].level), rows[i].difficulty, rows[i + 1].difficulty));
    }
    // Above the table the last row's difficulty holds: the campaign ends at its last level, and
    // the wave building caps the difficulty at that row anyway.
    if (!rows.empty() && n > rows.back().level)
        return static_cast<int>(rows.back().difficulty);
    return 0;
}

int Formula::GetEndlessStartWaveNumber(int shipLevel, int shipEvolve, float rarityMod) {
    const auto& s = Scaling();
    float power = GetShipPower(shipLevel, shipEvolve, rarityMod);
    float w = logf(power / s.endlessFirstWaveDif) / logf(s.endlessScaleFactor);
    // Cuts down to the start of a block of five waves, after stepping back easierWaveAmount waves.
    // With the defaults, power 1400 gives w of about 14.5, then 10.5 / 5 is cut to 2, so wave 11.
    // Weak ships can come out negative and are raised to 1.
    int wave = static_cast<int>((w + 1.f - static_cast<float>(s.easierWaveAmount)) / 5.f) * 5 + 1;
    return wave < 1 ? 1 : wave;
}

float Formula::GoldByLevel(int level, float levelPower) {
    return 0.3f * levelPower + static_cast<float>(20 * level + 500);
}

int Formula::LevelReward(int level) {
    return static_cast<int>(
        0.6f * (0.3f * static_cast<float>(GetLevelDifficulty(level)) + static_cast<float>(20 * level + 500)));
}

float Formula::GetEndlessWaveGold(WaveType waveType, bool, int& count, int maxLevel) {
    const auto& s = Scaling();
    int g = waveType == WaveType::Boss       ? s.bossWaveGold
            : waveType == WaveType::MiniBoss ? s.miniBossWaveGold
            : waveType == WaveType::Elite    ? s.eliteWaveGold
                                             : s.normalWaveGold;
    // Integer division raises the factor below by 0.2 per eight levels: maxLevel 1 gives k = -1
    // and 0.8, 9 gives 1.0, 17 gives 1.2.
    int k = (maxLevel - 1) / 8 - 1;
    int x = static_cast<int>((0.2f * static_cast<float>(k) + 1.f) * static_cast<float>(g));
    int n = count;
    count = n + 1;
    // Each earlier wave counted adds a fifth of x: with x = 60 and n = 3, gold is 36 + 60 = 96.
    float gold = 0.2f * static_cast<float>(n * x) + static_cast<float>(x);
    if (GameData::Instance()->formulaType == FormulaType::LowInflation)
        gold *= 0.4f;
    return gold;
}

float Formula::GetEndlessWaveGold(WaveType waveType, bool hasHoarder, int& count) {
    GameData* data = GameData::Instance();
    int maxLevel = data && data->dataKeeper ? data->dataKeeper->GetMaxLevel() : 1;
    return GetEndlessWaveGold(waveType, hasHoarder, count, maxLevel);
}
