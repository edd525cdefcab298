// The campaign from level 1 to 96 in order, played by the scripted pilot with test-only cheats: the
// ship cannot be hit, and its level and evolve are raised until its power reaches the level's
// recommended power. Every level must be won within a game-time limit with its gold paid and its stars
// stored. The run is cut into short stretches, each played in order on one save, so that the stretches
// run side by side and none holds up the suite (a whole run takes many minutes under the sanitizers).
#include "core/Static.h"
#include "data/GameData.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {
struct Stretch {
    int first, last;
};
constexpr double kCampaignRunLevelLimit = 420; // game seconds a level may take
constexpr int kStretchLength = 6;

std::vector<Stretch> Stretches() {
    std::vector<Stretch> stretches;
    for (int first = 1; first <= Static::maxLevel; first += kStretchLength)
        stretches.push_back({first, std::min(first + kStretchLength - 1, Static::maxLevel)});
    return stretches;
}

bool CampaignRunShown(const engine::Ref<PopupVictory>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}

std::unique_ptr<DataKeeper> CampaignRunSavedKeeper() {
    return std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices());
}
} // namespace

class CampaignRun : public testing::TestWithParam<Stretch> {};

TEST_P(CampaignRun, EveryLevelIsWonInOrderWithItsGoldPaid) {
    const auto [first, last] = GetParam();
    engine::testing::TestHost host{static_cast<uint32_t>(first)};
    auto wallStart = std::chrono::steady_clock::now();
    testsupport::OpenLevel(host, 1); // makes the registry and the save
    for (int n = first; n <= last; ++n) {
        SCOPED_TRACE(n);
        testsupport::RaiseShipTo(n);
        int goldBefore = CampaignRunSavedKeeper()->Gold();
        testsupport::OpenLevel(host, n);
        GameController& match = *GameController::Instance();
        UINaviInGame& navi = *UINaviInGame::Instance();
        bool firstClear = !navi.isLevelPassed();
        ScriptedPilot::Fly();
        double start = engine::Time::time();
        bool won = host.StepUntil(
            [] {
                GameController* m = GameController::Instance();
                if (ShipController* ship = m ? m->PlayerShip() : nullptr)
                    ship->invulnerable = true;
                return CampaignRunShown(UINaviInGame::Instance()->popupVictory);
            },
            kCampaignRunLevelLimit);
        ASSERT_TRUE(won) << "level " << n << " not won within " << kCampaignRunLevelLimit << " s; wave "
                         << match.currentWaveIndex + 1 << " of " << match.waveLists.size();
        double seconds = engine::Time::time() - start;
        int collected = match.collectedGold;
        int reward = firstClear ? match.currentLevel->levelReward : 0;
        ASSERT_TRUE(testsupport::LeaveVictory(host)) << "level " << n;
        ASSERT_TRUE(
            host.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "HomeScene"; }, 10));
        auto saved = CampaignRunSavedKeeper();
        EXPECT_GT(collected, 0) << "level " << n;
        EXPECT_EQ(saved->Gold(), goldBefore + collected + reward) << "level " << n;
        EXPECT_GT(saved->GetStarRatingByLevel(n), 0) << "level " << n;
        std::cout << "level " << n << ": " << seconds << " s of game time\n";
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << "levels " << first << " to " << last << " played in " << wall << " s of wall time\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignRun, testing::ValuesIn(Stretches()),
                         [](const testing::TestParamInfo<Stretch>& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last);
                         });
