#pragma once

#include "data/content/WaveType.h"

#include <utility>

class DifficultScaling;

// The balance formulas, all in single precision from the balance asset of the registry
// (GameData::Instance()->difficultScaling). Without a registry there is no data: a content error.
class Formula {
public:
    static float GetShipUpgradeModifier(int shipLevel);
    static float GetShipEvolveModifier(int shipEvolve);
    // A whole number (halves to even), returned as a real.
    static float GetShipPower(int shipLevel, int shipEvolve, float rarityMod);
    // Gold price of the next level-up.
    static int UpgradeShipCost(int shipLevel);
    static std::pair<int, int> ShipUpgradeCostMultiplier(int level);
    // The level's recommended power; 0 below the first row; the last row's difficulty above it.
    static int GetLevelDifficulty(int levelNumber);
    // 1, 6, 11, 16 ...: the wave an endless run of that ship starts at.
    static int GetEndlessStartWaveNumber(int shipLevel, int shipEvolve, float rarityMod);
    static float GoldByLevel(int level, float levelPower);
    static int LevelReward(int level);
    // Gold of an endless wave for a player whose highest open campaign level is maxLevel; the
    // counter of that wave kind goes up by one.
    static float GetEndlessWaveGold(WaveType waveType, bool hasHoarder, int& count, int maxLevel);
    // The same for the player of the registry's save keeper (a fresh save's level 1 without one).
    static float GetEndlessWaveGold(WaveType waveType, bool hasHoarder, int& count);

private:
    static const DifficultScaling& Scaling();
};
