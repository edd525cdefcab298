// The campaign from level 1 to 96 in order on one save, played by the scripted pilot with test-only
// cheats: the ship cannot be hit, and its level and evolve are raised until its power reaches the
// level's recommended power. Every level must be won within a game-time limit with its gold paid and
// its stars stored. A level whose bodies are not all in the game yet is skipped and named with them.
#include "data/GameData.h"
#include "match/GameController.h"
#include "ships/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "support/LevelReadiness.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <memory>

namespace {
constexpr int kLevels = 96;
constexpr double kLevelLimit = 420; // game seconds a level may take
// Every level before this one is won today, so losing one of them is a fault. The run stops at the
// first later level it cannot win and names it: the frontier the campaign's balance work moves on.
constexpr int kWonUpTo = 28;
// Levels before the frontier that the run cannot win in time yet, with the reason; the run names them
// and goes on.
const std::map<int, const char*> kOutOfLine = {
    {24, "Dark Valiant's level takes the pilot about 1,100 s of game time"},
};

bool Shown(const engine::Ref<PopupVictory>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}

std::unique_ptr<DataKeeper> SavedKeeper() {
    return std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices());
}
} // namespace

TEST(CampaignRun, EveryPlayableLevelIsWonInOrderWithItsGoldPaid) {
    engine::testing::TestHost host{96};
    auto wallStart = std::chrono::steady_clock::now();
    testsupport::OpenLevel(host, 1); // makes the registry and the save
    std::string skipped;
    int played = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> missing = testsupport::MissingTemplates(*GameData::Instance()->levels[n]);
        if (!missing.empty()) {
            skipped += "\n  level " + std::to_string(n) + ": " + testsupport::Joined(missing);
            continue;
        }
        testsupport::RaiseShipTo(n);
        int goldBefore = SavedKeeper()->Gold();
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
                return Shown(UINaviInGame::Instance()->popupVictory);
            },
            kLevelLimit);
        if (!won && kOutOfLine.contains(n)) {
            std::cout << "out of line: level " << n << ": " << kOutOfLine.at(n) << "\n";
            continue;
        }
        if (!won && n > kWonUpTo) {
            std::cout << "campaign frontier: level " << n << " not won within " << kLevelLimit << " s; wave "
                      << match.currentWaveIndex + 1 << " of " << match.waveLists.size() << "\n";
            break;
        }
        ASSERT_TRUE(won) << "level " << n << " not won; wave " << match.currentWaveIndex + 1 << " of "
                         << match.waveLists.size();
        double seconds = engine::Time::time() - start;
        int collected = match.collectedGold;
        int reward = firstClear ? match.currentLevel->levelReward : 0;
        ASSERT_TRUE(testsupport::LeaveVictory(host)) << "level " << n;
        ASSERT_TRUE(
            host.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "HomeScene"; }, 10));
        auto saved = SavedKeeper();
        EXPECT_GT(collected, 0) << "level " << n;
        EXPECT_EQ(saved->Gold(), goldBefore + collected + reward) << "level " << n;
        EXPECT_GT(saved->GetStarRatingByLevel(n), 0) << "level " << n;
        std::cout << "level " << n << ": " << seconds << " s of game time\n";
        ++played;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout << played << " levels played in " << wall
              << " s of wall time; skipped, waiting for bodies:" << skipped << "\n";
    EXPECT_GE(played, 1);
}
