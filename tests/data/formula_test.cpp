/*
 * Compares the balance formulas with fixed numbers: ship power, upgrade costs, level difficulty,
 * gold, and the blending of difficulty and boss rows. The Formula functions look up the registry
 * themselves, so the fixture only creates one, and the tests change its scaling values or formula
 * type between calls. No content is loaded, so the expected numbers rest on the default field
 * values and move when a default does. Each test has its own fixture, which keeps those changes
 * from reaching the next one.
 */
#include "core/MobBehaviorDifficult.h"
#include "data/GameData.h"
#include "data/content/Difficult.h"
#include "data/content/Formula.h"

#include "engine/io/ContentError.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

// A registry whose balance asset has the values of a freshly made asset.
class FormulaTest : public ::testing::Test {
protected:
    FormulaTest() { data = testsupport::RegistryInEmptyScene(host); }
    DifficultScaling& scaling() { return data->difficultScaling; }
    // Replaces all rows and keeps the given order; the callers list them by rising level. Fields
    // other than level and difficulty stay at their defaults.
    void SetRows(std::initializer_list<std::pair<int, float>> rows) {
        scaling().difficults.clear();
        for (auto [level, difficulty] : rows) {
            Difficult row;
            row.level = level;
            row.difficulty = difficulty;
            scaling().difficults.push_back(row);
        }
    }
    engine::testing::TestHost host;
    GameData* data = nullptr;
};

TEST_F(FormulaTest, ShipPowerRoundsHalvesToEven) {
    // The values fit a base of 350, a rise of 0.343 per level above 1 and a factor of 1.5 per
    // evolve step. For (10, 3, 1) that is 350 x 4.087 x 3.375 = 4827.77, so 4828.
    EXPECT_EQ(Formula::GetShipPower(1, 0, 1), 350);
    EXPECT_EQ(Formula::GetShipPower(2, 0, 1), 470) << "470.05";
    EXPECT_EQ(Formula::GetShipPower(10, 3, 1), 4828);
    // The last argument scales the power, so 941 and 943 at 0.5 land exactly on halves. Rounding
    // halves up would give 471 for the first; the even neighbour is 470.
    scaling().baseShipPower = 941;
    EXPECT_EQ(Formula::GetShipPower(1, 0, 0.5f), 470) << "470.5";
    scaling().baseShipPower = 943;
    EXPECT_EQ(Formula::GetShipPower(1, 0, 0.5f), 472) << "471.5";
    EXPECT_FLOAT_EQ(Formula::GetShipUpgradeModifier(3), 1.686f);
    EXPECT_FLOAT_EQ(Formula::GetShipEvolveModifier(2), 2.25f);
}

TEST_F(FormulaTest, UpgradeCostsFollowTheirTables) {
    struct Case {
        int level, cost;
    };
    for (auto [level, cost] : {Case{1, 1000}, Case{2, 1300}, Case{10, 5100}})
        EXPECT_EQ(Formula::UpgradeShipCost(level), cost) << level;
    struct Pair {
        int level, a, b;
    };
    // Level 1 has a pair of its own, and levels of 0 and below get the same pair as level 9
    // instead of failing. 9 and 10, like 39 and 40, stand on either side of a change.
    for (auto [level, a, b] : {Pair{1, 0, 0}, Pair{0, 2, 0}, Pair{-3, 2, 0}, Pair{9, 2, 0}, Pair{10, 2, 1},
                               Pair{39, 3, -3}, Pair{40, 4, -6}, Pair{60, 5, -9}})
        EXPECT_EQ(Formula::ShipUpgradeCostMultiplier(level), std::make_pair(a, b)) << level;
}

TEST_F(FormulaTest, EndlessStartWaveIsOnePlusAMultipleOfFive) {
    EXPECT_EQ(Formula::GetEndlessStartWaveNumber(1, 0, 1), 1) << "power 350";
    // Half of 350 is 175, and even then the start must not fall below wave 1.
    EXPECT_EQ(Formula::GetEndlessStartWaveNumber(1, 0, 0.5f), 1) << "a power below 350";
    scaling().baseShipPower = 1000;
    EXPECT_EQ(Formula::GetEndlessStartWaveNumber(1, 0, 1), 6) << "power 1000";
    scaling().baseShipPower = 20000;
    // Checks only the pattern for a large power: 6 and 11 fit, since one less is divisible by 5.
    EXPECT_EQ((Formula::GetEndlessStartWaveNumber(1, 0, 1) - 1) % 5, 0);
}

TEST_F(FormulaTest, LevelDifficultyInterpolatesBetweenRows) {
    EXPECT_EQ(Formula::GetLevelDifficulty(5), 0) << "no rows";
    SetRows({{1, 300}, {8, 650}, {16, 1200}});
    EXPECT_EQ(Formula::GetLevelDifficulty(1), 300);
    // Level 4 is three sevenths of the way from 1 to 8: 300 + 350 x 3/7 = 450. Level 12 is halfway
    // from 8 to 16: 650 + 550 / 2 = 925.
    EXPECT_EQ(Formula::GetLevelDifficulty(4), 450);
    EXPECT_EQ(Formula::GetLevelDifficulty(12), 925);
    // Levels 0 and -100 are not extended below the table; they take the value of level 8, here
    // 650.
    EXPECT_EQ(Formula::GetLevelDifficulty(0), Formula::GetLevelDifficulty(8));
    EXPECT_EQ(Formula::GetLevelDifficulty(-100), 650);
    EXPECT_EQ(Formula::GetLevelDifficulty(40), 1200) << "above the table: the last row";
    SetRows({{5, 300}, {8, 650}});
    EXPECT_EQ(Formula::GetLevelDifficulty(2), 0) << "below the first row";
}

TEST_F(FormulaTest, LevelGoldAndReward) {
    // LevelReward takes only the level, so the row for level 10 supplies the difficulty of 25 that
    // GoldByLevel is given directly. 0.6 x 707.5 is 424.5, and the fraction is dropped.
    SetRows({{1, 300}, {10, 25}});
    EXPECT_FLOAT_EQ(Formula::GoldByLevel(10, 25), 707.5f);
    EXPECT_EQ(Formula::LevelReward(10), 424) << "int(0.6 x 707.5)";
}

TEST_F(FormulaTest, EndlessWaveGoldGrowsWithTheCounterAndTheOpenLevels) {
    // The counter is passed by reference and rises by one per call, so the same variable gives 48
    // and then 57.6. The boss and elite checks use counters of their own to start from 0 again.
    int counter = 0;
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Formation, false, counter, 1), 48);
    EXPECT_EQ(counter, 1);
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Stalk, true, counter, 1), 57.6f);
    EXPECT_EQ(counter, 2);
    int boss = 0;
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Boss, false, boss, 97), 307) << "int(3.2 x 96)";
    int elite = 0;
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Elite, false, elite, 9), 72)
        << "factor 1.0 from level 9";

    int noKeeper = 0;
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Formation, false, noKeeper), 48) << "a fresh save";

    // Low inflation starts at 0.4 of the usual 48, which is 19.2, and the second call with the
    // same wave type gives 1.2 times that, 23.04.
    data->formulaType = FormulaType::LowInflation;
    int low = 0;
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Formation, false, low, 1), 19.2f);
    EXPECT_FLOAT_EQ(Formula::GetEndlessWaveGold(WaveType::Formation, false, low, 1), 23.04f);
}

TEST_F(FormulaTest, BehaviourRowsBlendBetweenAndBeyondRows) {
    MobBehaviorDifficult lower, higher;
    lower.difficulty = 10;
    higher.difficulty = 20;
    // Multipliers() lists pointers to members. Adding i gives each field its own value, so two
    // swapped fields would be noticed.
    for (size_t i = 0; i < MobBehaviorDifficult::Multipliers().size(); ++i) {
        lower.*MobBehaviorDifficult::Multipliers()[i] = 1.f + static_cast<float>(i);
        higher.*MobBehaviorDifficult::Multipliers()[i] = 3.f + static_cast<float>(i);
    }
    struct Case {
        float d, offset; // expected multiplier i = offset + i
    };
    // Difficulty 15 is halfway between the rows, so 1 and 3 give 2. Outside them the line
    // continues: 30 is two spans above the lower row, 1 + 2 x 2 = 5, and 5 is half a span below
    // it, 1 - 1 = 0.
    for (auto [d, offset] : {Case{10, 1}, Case{20, 3}, Case{15, 2}, Case{30, 5}, Case{5, 0}}) {
        MobBehaviorDifficult row;
        row.difficulty = d;
        row.CalculateDifficult(lower, higher, 12);
        for (size_t i = 0; i < MobBehaviorDifficult::Multipliers().size(); ++i)
            EXPECT_FLOAT_EQ(row.*MobBehaviorDifficult::Multipliers()[i], offset + static_cast<float>(i))
                << "d " << d << " multiplier " << MobBehaviorDifficult::MultiplierNames()[i];
    }
    MobBehaviorDifficult copy = MobBehaviorDifficult::From(higher);
    EXPECT_EQ(copy.difficulty, 1) << "a copied row starts at difficulty 1";
    EXPECT_EQ(copy.fastAsteroidSpeed, higher.fastAsteroidSpeed);
}

TEST_F(FormulaTest, DifficultyRowsBlendAndKeepTheStrengthTargetAtLeastOne) {
    Difficult lower, higher;
    lower.difficulty = 100;
    lower.mobHP = 1;
    lower.mobType = 0.6f;
    lower.mobBehavior = 10;
    higher.difficulty = 200;
    higher.mobHP = 3;
    higher.mobType = 1.0f;
    higher.mobBehavior = 20;
    Difficult row;
    row.difficulty = 150;
    row.CalculateDifficult(lower, higher, 0);
    EXPECT_FLOAT_EQ(row.mobHP, 2);
    EXPECT_FLOAT_EQ(row.mobBehavior, 15);
    EXPECT_FLOAT_EQ(row.mobType, 1) << "0.8 raised to 1";
    // The difficulty equals that of the lower row, so its values are copied and the minimum of 1
    // is not applied. Only blended rows are raised.
    Difficult exact;
    exact.difficulty = 100;
    exact.CalculateDifficult(lower, higher, 0);
    EXPECT_FLOAT_EQ(exact.mobType, 0.6f) << "an exact row is taken as it is";
}

TEST_F(FormulaTest, BossStatsBlendOverTheBossDifficultyRange) {
    *data->bossScalings =
        ContentNode::parse(R"([{"boss_name":"Golem","meteor_speedmin_min":2,"meteor_speedmin_max":4},
                                                {"boss_name":"Golem","meteor_speedmin_min":9,"meteor_speedmin_max":9}])");
    const auto& entry = data->GetBossScaling("Golem");
    // The ends of the range come from the registry, so the checks hold for whatever range it has.
    float lo = scaling().minBossDifficult, hi = scaling().maxBossDifficult;
    EXPECT_FLOAT_EQ(data->GetBossScalingStat(entry, "meteor_speedmin", lo), 2) << "the first entry counts";
    EXPECT_FLOAT_EQ(data->GetBossScalingStat(entry, "meteor_speedmin", hi), 4);
    // The blend is not clamped: two spans above lo gives 2 + 2 x (4 - 2) = 6.
    EXPECT_FLOAT_EQ(data->GetBossScalingStat(entry, "meteor_speedmin", lo + 2 * (hi - lo)), 6)
        << "2 x max - min";
    // The entry has no keys for this stem, and a missing stat must throw rather than read as 0.
    EXPECT_THROW(data->GetBossScalingStat(entry, "meteor_speedmax", lo), engine::ContentError);
}

// Uses no fixture and relies on earlier ones having taken their registry down with them; a
// leftover instance would let the call succeed.
TEST(FormulaWithoutRegistry, IsAContentError) {
    EXPECT_THROW(Formula::GetShipPower(1, 0, 1), engine::ContentError);
}
