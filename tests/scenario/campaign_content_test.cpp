// The campaign's 96 levels as the content pack ships them: their kinds, the bosses and every enemy
// kind placed, a difficulty that never falls, and each level loading into the match unless a body
// from another part of the game is still missing.
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "match/GameController.h"

#include "engine/testing/TestHost.h"

#include "support/LevelReadiness.h"
#include "support/LevelScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kLevels = 96;

struct Campaign : ::testing::Test {
    Campaign() { testsupport::OpenLevel(host, 1); }
    static GameData& Data() { return *GameData::Instance(); }
    static const Level& At(int number) { return *Data().levels[number]; }
    engine::testing::TestHost host{4};
};

bool IsBossKind(WaveType type) {
    return type == WaveType::Boss || type == WaveType::MiniBoss;
}
} // namespace

TEST_F(Campaign, LevelKindsEndWithTheirBossOrMiniBoss) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE(n);
        const auto& waves = At(n).levelWaves;
        ASSERT_FALSE(waves.empty());
        // Level 1 ends with Diptera's first phase, after which it flies away.
        WaveType expected = n % 8 == 0 || n == 1 ? WaveType::Boss
                            : n % 4 == 0         ? WaveType::MiniBoss
                                                 : WaveType::Formation;
        if (expected != WaveType::Formation) {
            EXPECT_EQ(waves.back().waveType, expected);
            EXPECT_FALSE(waves.back().timeLimiting);
        } else {
            EXPECT_FALSE(IsBossKind(waves.back().waveType));
        }
        // Before the last wave only the closing pair of the last level is a boss.
        for (size_t i = 0; i + 1 < waves.size(); ++i)
            if (IsBossKind(waves[i].waveType)) {
                EXPECT_TRUE(n == kLevels && i + 2 == waves.size()) << "wave " << i;
            }
    }
    EXPECT_EQ(At(kLevels).levelWaves.rbegin()[1].waveType, WaveType::Boss);
    EXPECT_LE(At(9).levelWaves.size(), 8u);
    EXPECT_GT(At(kLevels).levelWaves.size(), At(9).levelWaves.size());
}

TEST_F(Campaign, EveryBossMiniBossAndEnemyKindIsPlacedAndBossesOnlyInBossLevels) {
    // The hoarders replace creeps at load; the fast-asteroid wave's manager throws the rocks.
    std::set<std::string> placed{"Hoarder", "FastAsteroid"};
    std::set<std::string> bosses;
    for (int n = 1; n <= kLevels; ++n)
        for (const LevelWave& wave : At(n).levelWaves) {
            for (const auto& [holder, name] : wave.enemyBinds) {
                placed.insert(name);
                // Level 1 only shows Diptera, whose fight is level 8's.
                if (n > 1 && Data().enemies.ContainsKey(name) &&
                    Data().enemies[name]->enemyType == EnemyType::Boss) {
                    EXPECT_EQ(n % 8, 0) << name << " on level " << n;
                    EXPECT_TRUE(bosses.insert(name).second) << name << " fought twice";
                }
            }
            for (const ObstacleObject& group : Data().formations[wave.formationName]->obstacleObjects)
                for (const ObstacleNode& node : group.obstacleNodes)
                    placed.insert(node.obstacleName);
        }
    for (const auto& [name, enemy] : Data().enemies)
        if (!enemy->developing) {
            EXPECT_TRUE(placed.contains(name)) << name << " appears in no level";
        }
    EXPECT_EQ(bosses.size(), 13u);
}

TEST_F(Campaign, LevelDifficultyNeverFalls) {
    int last = Formula::GetLevelDifficulty(1);
    for (int n = 2; n <= kLevels; ++n) {
        int d = Formula::GetLevelDifficulty(n);
        EXPECT_GE(d, last) << "level " << n;
        last = d;
    }
}

// Every level loads with every body, hazard and entry its waves name. The levels are loaded in stretches
// that run side by side, each level on its own fresh host.
struct LoadStretch {
    int first, last;
};
constexpr int kLoadStretchLength = 8;

std::vector<LoadStretch> LoadStretches() {
    std::vector<LoadStretch> stretches;
    for (int first = 1; first <= kLevels; first += kLoadStretchLength)
        stretches.push_back({first, std::min(first + kLoadStretchLength - 1, kLevels)});
    return stretches;
}

class CampaignLoad : public testing::TestWithParam<LoadStretch> {};

TEST_P(CampaignLoad, EveryLevelLoadsWithAllItsBodies) {
    for (int n = GetParam().first; n <= GetParam().last; ++n) {
        SCOPED_TRACE(n);
        engine::testing::TestHost host{static_cast<uint32_t>(n)};
        testsupport::OpenLevel(host, n);
        std::vector<std::string> missing = testsupport::MissingTemplates(*GameData::Instance()->levels[n]);
        EXPECT_TRUE(missing.empty()) << "loaded without " << testsupport::Joined(missing);
        EXPECT_EQ(GameController::Instance()->waveLists.size(),
                  GameData::Instance()->levels[n]->levelWaves.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLoad, testing::ValuesIn(LoadStretches()),
                         [](const testing::TestParamInfo<LoadStretch>& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last);
                         });
