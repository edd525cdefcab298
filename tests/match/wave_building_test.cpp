// How a level's waves are built: gold and reward, difficulty rows, the modifier walk, hoarders,
// "Empty" placeholders and evolving.
#include "MatchScene.h"

#include <cmath>

namespace {
// Difficulty rows that put level 10 at difficulty 25; mobType 2 asks the evolving waves for twice
// their points.
void LevelTenAtTwentyFive(DifficultScaling& scaling, float mobType = 1) {
    // Level 10 lies halfway between the rows at 1 and 19, so its difficulty is 16 + (34 - 16) * 9
    // / 18 = 25. Both rows carry the same mobType, so blending them does not change it.
    Difficult low, high;
    low.level = 1;
    low.difficulty = 16;
    high.level = 19;
    high.difficulty = 34;
    low.mobType = high.mobType = mobType;
    scaling.difficults = {low, high};
    scaling.baseMod = 0.5f;
    scaling.modChange = 0.25f;
    scaling.maxMod = 1.0f;
}

int CountNamed(const GameWave& wave, const std::string& name) {
    int n = 0;
    for (const Enemy& e : *wave.enemies)
        n += e.enemyName == name;
    return n;
}
} // namespace

TEST_F(MatchScene, LevelTenAtDifficultyTwentyFiveSharesItsGold) {
    LevelTenAtTwentyFive(Data().difficultScaling);
    struct Case {
        int bossWave; // -1: none
        float share;
        float lastWave;
    };
    // Ten waves share 198.1 gold, 19.81 each without a boss. With one, the sum is cut into twelve
    // parts: nine waves take one part each and the last wave takes three.
    for (Case c : {Case{-1, 19.81f, 19.81f}, Case{4, 198.1f / 12, 3 * 198.1f / 12}}) {
        SCOPED_TRACE(c.bossWave);
        auto level = LineLevel(10, 10, 2);
        if (c.bossWave >= 0)
            level->levelWaves[static_cast<size_t>(c.bossWave)].waveType = WaveType::Boss;
        Build(10);
        EXPECT_EQ(level->levelReward, 424);
        // levelGold holds the whole part only, while the waves are paid from the unrounded 198.1.
        // A tenth of 198 would be 19.8 and miss the tolerance below.
        EXPECT_EQ(level->levelGold, 198);
        EXPECT_FLOAT_EQ(Match().bossDifficult, 25);
        auto& waves = Match().waveLists;
        ASSERT_EQ(waves.size(), 10u);
        for (size_t i = 0; i + 1 < waves.size(); ++i)
            EXPECT_NEAR(waves[i].waveGold, c.share, 1e-3) << i;
        EXPECT_NEAR(waves.back().waveGold, c.lastWave, 1e-3);

        // Both hoarders find a wave: once they are as many as the eligible waves left, each gets one.
        int hoarderWaves = 0;
        for (const GameWave& w : waves)
            if (w.hoarderGold > 0) {
                ++hoarderWaves;
                EXPECT_NEAR(w.hoarderGold, 42.45f, 1e-3);
                EXPECT_EQ(CountNamed(w, "Hoarder"), 1);
            }
        EXPECT_EQ(hoarderWaves, 2) << "with or without the boss wave";
        EXPECT_EQ(Match().hoarderCount, 0);
    }
}

TEST_F(MatchScene, TheWaveModifierWalksBetweenItsEndsWithTheFixedWaves) {
    LevelTenAtTwentyFive(Data().difficultScaling);
    LineLevel(10, 10, 0);
    Build(10);
    // The walk climbs from 0.5 by 0.25 to 1.0, goes back down and climbs again. Wave 8 stands at
    // 0.65 where the walk alone would give 0.75, and wave 9 goes up from there to 0.9.
    const float expected[] = {0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.75f, 1.0f, 0.65f, 0.9f, 1.0f};
    auto& waves = Match().waveLists;
    for (size_t i = 0; i < waves.size(); ++i) {
        // Dividing by the level's difficulty and the growth per wave leaves the modifier alone.
        // Wave 3, for example, has 25 * 1.3225 * 1.0 = 33.06.
        float m = waves[i].waveDifficult->difficulty / (25 * std::pow(1.15f, static_cast<float>(i)));
        EXPECT_NEAR(m, expected[i], 1e-4) << "wave " << i + 1;
        EXPECT_NEAR(waves[i].waveDifficult->mobHP, std::pow(1.184f, static_cast<float>(i)), 1e-4);
    }
}

// The shipped balance: enemies never get weaker as the campaign goes on, level by level through 96.
TEST_F(MatchScene, TheShippedEnemyHealthNeverFallsFromOneLevelToTheNext) {
    float before = 0;
    for (int level = 1; level <= 96; ++level) {
        // One wave is enough: the growth from wave to wave starts at the power 0, so the first
        // wave shows the level alone.
        LineLevel(level, 1, 0);
        Build(level);
        float hp = Match().waveLists.front().waveDifficult->mobHP;
        EXPECT_GE(hp, before) << "level " << level;
        before = hp;
    }
}

TEST_F(MatchScene, AnEmptyPlaceholderLeavesItsSlotsOutAndKeepsThePairing) {
    auto level = LineLevel(11, 1, 0);
    level->levelWaves[0].formationName = "F_Block8";
    level->levelWaves[0].enemyBinds.Set(0, "Empty");
    level->levelWaves[0].enemyBinds.Set(1, "Worker2");
    Build(11);
    const GameWave& wave = Match().waveLists.at(0);
    ASSERT_EQ(wave.enemySlots->size(), 4u);
    ASSERT_EQ(wave.enemies->size(), 4u);
    // Slots and enemies are paired by index, so leaving a slot out has to leave its enemy out too.
    // A slip would show as a wrong name or a wrong placeHolder.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*wave.enemySlots)[i].placeHolder, 1);
        EXPECT_EQ((*wave.enemies)[i].enemyName, "Worker2");
    }
}

TEST_F(MatchScene, EvolvingRaisesTheWavesPointsAndStopsWhenNothingCanEvolve) {
    LevelTenAtTwentyFive(Data().difficultScaling, 2);
    struct Case {
        const char* enemy;
        bool evolves;
    };
    for (Case c : {Case{"Worker1", true}, Case{"Worker3", false}}) {
        SCOPED_TRACE(c.enemy);
        auto level = LineLevel(10, 1, 0);
        level->levelWaves[0].evolveEnemy = true;
        level->levelWaves[0].enemyBinds.Set(0, c.enemy);
        Build(10);
        const GameWave& wave = Match().waveLists.at(0);
        // The line has five bodies, so an enemy worth 10 points starts the wave at 50, and a
        // mobType of 2 asks for at least 100. Evolving may overshoot the goal, hence the lower
        // bound below.
        int before = 5 * Data().enemies[c.enemy]->difficultPoint;
        int after = GameController::GetEnemyPoint(*wave.enemies);
        if (c.evolves)
            EXPECT_GE(after, 2 * before);
        else
            EXPECT_EQ(after, before);
    }
}
