/*
 * Turns the current level's wave list into ready-to-play waves. Build first fixes the capped
 * difficulty, the gold split and the number of waves that may hold a hoarder, because BuildWave
 * relies on all three. The waves are then built in level order, since the swinging modifier, the
 * hoarders left and the pool counts carry over from one wave to the next. Gold shares and pool
 * sizes follow last, as they depend on the whole list.
 */
#include "match/WaveBuilder.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "match/GameController.h"

#include "engine/loop/Random.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The first pair of rows that encloses d, as the index of the lower one; -1 when none does.
template <typename Row> int EnclosingRow(const std::vector<Row>& rows, float d) {
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].difficulty <= d && d <= rows[i + 1].difficulty)
            return static_cast<int>(i);
    return -1;
}

bool MayHoard(WaveType type) {
    return type == WaveType::Formation || type == WaveType::Elite;
}
} // namespace

void WaveBuilder::BlendDifficult(const std::vector<Difficult>& rows, float d, Difficult& row) {
    int i = EnclosingRow(rows, d);
    if (i < 0)
        return;
    const Difficult &lo = rows[static_cast<size_t>(i)], &hi = rows[static_cast<size_t>(i) + 1];
    row.mobHP = Static::DifficultStatCalculate(d, lo.difficulty, hi.difficulty, lo.mobHP, hi.mobHP);
    row.mobType = Static::DifficultStatCalculate(d, lo.difficulty, hi.difficulty, lo.mobType, hi.mobType);
    row.mobBehavior =
        Static::DifficultStatCalculate(d, lo.difficulty, hi.difficulty, lo.mobBehavior, hi.mobBehavior);
}

MobBehaviorDifficult WaveBuilder::BehaviorAt(const std::vector<MobBehaviorDifficult>& rows, float d,
                                             int mobCount) {
    // Needs at least one row. Below the first row no pair encloses d, so the multipliers keep
    // their defaults and just the difficulty is set.
    if (d >= rows.back().difficulty)
        return MobBehaviorDifficult::From(rows.back());
    MobBehaviorDifficult behavior;
    behavior.difficulty = d;
    if (int j = EnclosingRow(rows, d); j >= 0)
        behavior.CalculateDifficult(rows[static_cast<size_t>(j)], rows[static_cast<size_t>(j) + 1], mobCount);
    return behavior;
}

WaveBuilder::WaveBuilder(GameController& match, int levelNumber)
    : match(match), levelNumber(levelNumber), data(*GameData::Instance()), scaling(data.difficultScaling) {
    // If no pair of rows encloses the level's difficulty this 1 remains, and BuildWave looks up
    // the behaviour rows at the bare modifier.
    levelRow.mobBehavior = 1;
}

void WaveBuilder::Build() {
    auto levelDifficulty = static_cast<float>(Formula::GetLevelDifficulty(levelNumber));
    match.bossDifficult = levelDifficulty;
    // Capping at the last row keeps the blend inside the table; bossDifficult keeps the uncapped
    // value.
    difficulty = std::min(levelDifficulty, scaling.difficults.back().difficulty);
    SetLevelGold();
    BlendDifficult(scaling.difficults, difficulty, levelRow);

    const auto& levelWaves = match.currentLevel->levelWaves;
    eligibleWaves = static_cast<int>(std::count_if(levelWaves.begin(), levelWaves.end(),
                                                   [](const LevelWave& w) { return MayHoard(w.waveType); }));
    modifier = scaling.baseMod;
    step = scaling.modChange;
    for (size_t i = 0; i < levelWaves.size(); ++i)
        match.waveLists.push_back(BuildWave(i));

    ShareWaveGold();
    match.LoadEnemyToPool(poolCounts);
    match.LoadObstacleAndEntryToPool(*match.currentLevel);
}

void WaveBuilder::SetLevelGold() {
    Level& level = *match.currentLevel;
    auto goldLevel = static_cast<float>(levelNumber < 1 ? 8 : levelNumber);
    // Level 10 at difficulty 100: 500 + 200 + 30 = 730, of which 438 is the reward and 292 wave
    // gold. Two hoarders take 30% of the 292, 87.6 in all or 43.8 each, and levelGold becomes 204.
    float total = (500 + 20 * goldLevel) + 0.3f * difficulty;
    level.levelReward = static_cast<int>(total * 0.6f);
    waveGoldAll = 0.4f * total;
    match.hoarderCount = level.hoarderCount;
    hoarderGoldAll = waveGoldAll * static_cast<float>(15 * match.hoarderCount) / 100;
    level.levelGold = static_cast<int>(waveGoldAll - hoarderGoldAll);
    oneHoarderGold = match.hoarderCount > 0 ? hoarderGoldAll / static_cast<float>(match.hoarderCount) : 0;
}

GameWave WaveBuilder::BuildWave(size_t index) {
    const LevelWave& w = match.currentLevel->levelWaves[index];
    const Formation& formation = *data.formations[w.formationName];
    GameWave g;
    g.waveType = w.waveType;
    *g.behaviorTypes = w.waveBehaviors;
    g.behaviorScript = w.behaviorScript;
    hasBoss = hasBoss || w.waveType == WaveType::Boss;

    Difficult& wd = *g.waveDifficult;
    wd.level = levelNumber;
    // Growth compounds from the first wave, which has index 0: at index 2 the difficulty factor is
    // 1.3225 and the HP factor about 1.40.
    wd.difficulty = modifier * difficulty * std::pow(1.15f, static_cast<float>(index));
    wd.mobHP = levelRow.mobHP * std::pow(1.184f, static_cast<float>(index));
    wd.mobType = levelRow.mobType;
    wd.mobBehavior = levelRow.mobBehavior;
    *g.mobDifficult = BehaviorAt(scaling.mobBehaviorDifficults, modifier * wd.mobBehavior,
                                 static_cast<int>(formation.enemyList.size()));
    g.formationName = w.formationName;

    std::vector<EnemySlot> slots;
    std::vector<Enemy> enms;
    FillEnemies(w, formation, slots, enms);
    if (w.evolveEnemy)
        match.SetEnemyByWaveDiffcult(slots, enms, formation, wd);
    *g.enemySlots = slots;
    // Placed after evolution but before the HP factor and the pool count, so a hoarder is not
    // evolved here, yet its HP is scaled and the pool has room for it.
    bool placedHoarder = PlaceHoarder(w, enms, g);
    *g.enemies = enms;
    if (wd.mobHP >= 1)
        for (Enemy& enemy : *g.enemies)
            enemy.baseHP *= wd.mobHP;
    CountForPool(*g.enemies);
    StepModifier(index);

    g.swap = w.swap;
    g.dropPowerUp = w.dropPowerUp;
    g.powerUpName = w.powerUpName;
    g.timeLimiting = w.timeLimiting;
    g.hoarderGold = placedHoarder ? oneHoarderGold : 0;
    g.waveGold = 0;
    return g;
}

void WaveBuilder::FillEnemies(const LevelWave& levelWave, const Formation& formation,
                              std::vector<EnemySlot>& slots, std::vector<Enemy>& enms) const {
    // An "Empty" binding skips both lists, so index i in slots and in enms stays the same body;
    // WaveController::StartWave pairs them by index.
    for (const EnemySlot& slot : formation.enemyList) {
        EnemySlot copy = EnemySlot::Copy(slot);
        const std::string& name = levelWave.enemyBinds[copy.placeHolder];
        if (name == "Empty")
            continue;
        slots.push_back(std::move(copy));
        enms.push_back(Enemy(*data.enemies[name]));
    }
}

bool WaveBuilder::PlaceHoarder(const LevelWave& levelWave, std::vector<Enemy>& enms, GameWave& wave) {
    if (!MayHoard(levelWave.waveType))
        return false;
    bool placed = false;
    if (match.hoarderCount >= 1) {
        int r = Random::Range(0, 100);
        // With as many hoarders left as eligible waves, placement is forced: r is at most 99, so a
        // threshold of 100 passes.
        int threshold =
            match.hoarderCount >= eligibleWaves ? 100 : match.currentLevel->hoarderAppearRatePerWave;
        if (r < threshold) {
            int before = match.hoarderCount;
            match.ReplaceCreepWithHoarder(enms, wave, oneHoarderGold);
            placed = match.hoarderCount < before;
        }
    }
    --eligibleWaves;
    return placed;
}

void WaveBuilder::CountForPool(const std::vector<Enemy>& enms) {
    std::map<std::string, int> waveCounts;
    for (const Enemy& enemy : enms)
        ++waveCounts[enemy.enemyName];
    // Waves share pooled objects, so 6 of a kind in one wave and 9 in another need 9, not 15.
    for (const auto& [name, count] : waveCounts)
        poolCounts[name] = std::max(poolCounts[name], count);
}

void WaveBuilder::StepModifier(size_t index) {
    // Sets the modifier for the wave after index. With bounds 1 and 2 and a step of 0.5 it runs 1,
    // 1.5, 2, 1.5, 1: a step past a bound is undone and taken the other way.
    modifier += step;
    if (modifier > scaling.maxMod || modifier < scaling.baseMod) {
        modifier -= 2 * step;
        step = -step;
    }
    // Index 6 sets the dip for the eighth wave, index 16 for the eighteenth. The last-wave rule
    // below comes later and so wins over it.
    if ((index + 2) % 10 == 8)
        modifier = 0.65f;
    if (index + 1 == match.currentLevel->levelWaves.size() - 1)
        modifier = 1.0f;
}

void WaveBuilder::ShareWaveGold() {
    auto& waves = match.waveLists;
    // A boss adds two shares, both for the last wave: 700 gold over five waves makes seven shares
    // of 100, and the last wave gets 300.
    size_t shares = waves.size() + (hasBoss ? 2 : 0);
    if (shares < 1)
        return;
    float share = (waveGoldAll - hoarderGoldAll) / static_cast<float>(shares);
    for (size_t k = 0; k < shares; ++k)
        (k < waves.size() ? waves[k] : waves.back()).waveGold += share;
}
