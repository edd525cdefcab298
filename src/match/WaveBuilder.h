#pragma once

#include "core/MobBehaviorDifficult.h"
#include "data/content/Difficult.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class DifficultScaling;
class Enemy;
struct EnemySlot;
class Formation;
class GameController;
class GameData;
struct LevelWave;
struct GameWave;

// Builds the waves of the match's current campaign level: it fixes the level's difficulty and gold,
// gives each wave its difficulty row and behaviour multipliers, fills the formation's slots, evolves
// the enemies, places the level's hoarders, shares the waves' gold and pre-fills the pool for the
// busiest wave. The endless waves blend their rows the same way.
class WaveBuilder {
public:
    WaveBuilder(GameController& match, int levelNumber);

    // Appends one wave per level wave to the match's wave list, in level order.
    void Build();

    // The enemy factors of rows blended at difficulty d into row; row keeps its own factors when no
    // pair of rows encloses d.
    static void BlendDifficult(const std::vector<Difficult>& rows, float d, Difficult& row);
    // The behaviour multipliers at difficulty d: the last row's from it on, else blended between the
    // rows that enclose d.
    static MobBehaviorDifficult BehaviorAt(const std::vector<MobBehaviorDifficult>& rows, float d,
                                           int mobCount);

private:
    // The level's reward and gold, and the gold each of its hoarders carries.
    void SetLevelGold();
    GameWave BuildWave(size_t index);
    // The formation's slots and enemies that the level wave binds ("Empty" leaves a slot out).
    void FillEnemies(const LevelWave& levelWave, const Formation& formation, std::vector<EnemySlot>& slots,
                     std::vector<Enemy>& enms) const;
    // Whether a hoarder took a creep's place; every eligible wave counts down the waves left.
    bool PlaceHoarder(const LevelWave& levelWave, std::vector<Enemy>& enms, GameWave& wave);
    void CountForPool(const std::vector<Enemy>& enms);
    // The wave modifier swings between its bounds, dips before every tenth wave and is even on the last.
    void StepModifier(size_t index);
    void ShareWaveGold();

    GameController& match;
    const int levelNumber;
    const GameData& data;
    const DifficultScaling& scaling;
    float difficulty = 0;
    Difficult levelRow; // the campaign's factors stay 1 where no pair of rows encloses the difficulty
    float waveGoldAll = 0, hoarderGoldAll = 0, oneHoarderGold = 0;
    int eligibleWaves = 0;
    float modifier = 0, step = 0;
    bool hasBoss = false;
    std::map<std::string, int> poolCounts;
};
