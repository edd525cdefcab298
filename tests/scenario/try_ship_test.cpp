// The try-ship mode played through its scene as the upgrade screen opens it: the ship being tried at
// level 1 and evolve 3 on the test level, with the scripted pilot, to the end and back home.
#include "app/GameScenes.h"
#include "app/SceneInGame.h"
#include "data/GameData.h"
#include "match/GameController.h"
#include "match/ShipTestController.h"
#include "match/WaveController.h"
#include "shell/FaderScene.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Item.h"
#include "state/UIPlayerInfor.h"
#include "ui/PopupEndTestShip.h"
#include "ui/UINaviInGame.h"

#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// The mode's own test level: two creep formations and the Tanker and Shell elites.
constexpr int kPlayableLevel = -100;
constexpr double kTryShipLevelLimit = 240;

std::string TryShipActiveScene() {
    return SceneManager::GetActiveScene().name();
}

const char* const kShipNames[] = {"Valiant", "Spitfire", "RedTail", "Fizard", "Proximo",
                                  "Tempest", "Corvus",   "Cryo",    "Corsair"};

class TryShip : public ::testing::Test {
protected:
    // As the upgrade screen does: the ship to try in the play state, then the try-ship screen.
    void OpenTryShip(int shipIndex, int level = kPlayableLevel) {
        RegisterGameScenes();
        host.LoadScene("HomeScene");
        host.Step();
        UIPlayerInfor::Instance()->SetTestShip(shipIndex);
        SetSceneInGameLevel(level);
        FaderScene::Instance()->GotoScreen(SCREEN_NAME::TESTSHIP);
        ASSERT_TRUE(host.StepUntil(
            [] { return TryShipActiveScene() == "SceneTestShip" && !FaderScene::Instance()->changing(); },
            10));
        SetSceneInGameLevel(std::nullopt);
        host.Step();
    }
    // After a replay: the scene built again, its controller on the test level. The old controller is
    // marked first, as a new one may take the old one's place in memory.
    bool Replayed() {
        GameController* match = GameController::Instance();
        return match && match->currentLevelNumber == kPlayableLevel && !FaderScene::Instance()->changing();
    }
    void MarkForReplay() {
        Match().currentLevelNumber = 0;
        SetSceneInGameLevel(kPlayableLevel);
    }
    ShipTestController& Match() const {
        return *dynamic_cast<ShipTestController*>(GameController::Instance());
    }
    // The scenes the host passes through while it steps.
    std::vector<std::string> ScenesWhile(double seconds) {
        std::vector<std::string> seen{TryShipActiveScene()};
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            host.Step();
            if (TryShipActiveScene() != seen.back())
                seen.push_back(TryShipActiveScene());
        }
        return seen;
    }

    engine::testing::TestHost host{11};
};

class TryEveryShip : public TryShip, public ::testing::WithParamInterface<int> {};

TEST_P(TryEveryShip, PlaysTheTestLevelToTheUpgradeTab) {
    const int index = GetParam();
    OpenTryShip(index);
    ShipTestController& match = Match();
    ShipController* ship = match.PlayerShip();
    ASSERT_TRUE(match.isTestShip());
    EXPECT_EQ(match.currentLevelNumber, kPlayableLevel);
    ASSERT_NE(ship->CurrentShip(), nullptr);
    EXPECT_EQ(ship->CurrentShip()->gameObject()->name(), kShipNames[index]);
    EXPECT_EQ(ship->CurrentShipEvolve(), 3);
    EXPECT_EQ(ship->CurrentShipLevel(), 1);
    // No wave grows harder, however long it runs.
    match.maxTimePerWave = 0.5f;
    ScriptedPilot::Fly();

    int deaths = 0, coins = 0, powerUps = 0;
    bool grew = false, offered = false;
    auto watch = [&] {
        // The scene, its match and its ship go with the change to the home scene.
        if (TryShipActiveScene() == "HomeScene")
            return true;
        for (const auto& item : match.items)
            if (item)
                (item->itemName == "Coin" ? coins : powerUps) += 1;
        grew = grew || WaveController::Instance()->difficultIncreasing;
        UINaviInGame* navi = UINaviInGame::Instance();
        offered = offered || (navi->popupDieCountDown && navi->popupDieCountDown->activeInHierarchy());
        // Two deaths on the way, each revived by the mode at once.
        if (deaths < 2 && match.currentWaveIndex == deaths + 1 && !ship->isDead && !ship->invulnerable) {
            ship->TurnOffShield();
            ship->ShipGetHit();
            deaths += ship->isDead;
        }
        return false;
    };
    ASSERT_TRUE(host.StepUntil(watch, kTryShipLevelLimit))
        << "still in " << TryShipActiveScene() << ", wave " << Match().currentWaveIndex;
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(offered) << "the revive offer never shows in this mode";
    EXPECT_FALSE(grew);
    EXPECT_EQ(coins, 0);
    EXPECT_GT(powerUps, 0);
    EXPECT_EQ(UIPlayerInfor::Instance()->curTab(), TAB_TYPE::TAB_UPGRADE);
}

INSTANTIATE_TEST_SUITE_P(Ships, TryEveryShip, ::testing::Range(0, 9),
                         [](const auto& info) { return std::string(kShipNames[info.param]); });

TEST_F(TryShip, TheModeFliesItsOwnTestLevel) {
    ShipTestController controller;
    EXPECT_EQ(controller.startWithLevel, -100);
    OpenTryShip(0);
    EXPECT_NE(GameData::Instance()->levels[-100], nullptr);
}

TEST_F(TryShip, DeathsReviveAndNoGoldIsCollected) {
    OpenTryShip(0);
    ShipController* ship = Match().PlayerShip();
    ASSERT_TRUE(host.StepUntil([&] { return !ship->invulnerable; }, 5));
    for (int death = 0; death < 3; ++death) {
        ship->ShipGetHit();
        ASSERT_TRUE(ship->isDead);
        ASSERT_TRUE(host.StepUntil([&] { return !ship->isDead; }, 4)) << "death " << death;
        host.StepSeconds(3.5); // past the revive's protection
    }
    EXPECT_FALSE(Match().gameOver);
    EXPECT_EQ(Match().collectedGold, 0);
}

TEST_F(TryShip, QuitTwiceOrQuitThenReplayChangesSceneOnce) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "quit, replay" : "quit, quit");
        OpenTryShip(0);
        PopupEndTestShip* popup = UINaviInGame::Instance()->popupEndTestShip;
        ASSERT_NE(popup, nullptr);
        popup->gameObject()->SetActive(true);
        popup->Quit();
        replay ? popup->Replay() : popup->Quit();
        EXPECT_EQ(ScenesWhile(6), (std::vector<std::string>{"SceneTestShip", "HomeScene"}));
        EXPECT_EQ(UIPlayerInfor::Instance()->curTab(), TAB_TYPE::TAB_UPGRADE);
    }
}

TEST_F(TryShip, ReplayPlaysTheTestLevelAgain) {
    OpenTryShip(0);
    PopupEndTestShip* popup = UINaviInGame::Instance()->popupEndTestShip;
    popup->gameObject()->SetActive(true);
    MarkForReplay();
    popup->Replay();
    ASSERT_TRUE(host.StepUntil([this] { return Replayed(); }, 10));
    SetSceneInGameLevel(std::nullopt);
    EXPECT_EQ(TryShipActiveScene(), "SceneTestShip");
}

TEST_F(TryShip, TheReviveOffersEndQuitsInsteadOfADefeat) {
    OpenTryShip(0);
    UINaviInGame* navi = UINaviInGame::Instance();
    navi->reviveCount = 0;
    navi->ShowPopupDieCownDown(0.5f);
    EXPECT_EQ(ScenesWhile(6), (std::vector<std::string>{"SceneTestShip", "HomeScene"}));
    EXPECT_EQ(UIPlayerInfor::Instance()->curTab(), TAB_TYPE::TAB_UPGRADE);
}

TEST_F(TryShip, TheBackKeyQuitsAndTheButtonsTakeTheMouse) {
    OpenTryShip(0);
    PopupEndTestShip* popup = UINaviInGame::Instance()->popupEndTestShip;
    popup->gameObject()->SetActive(true);
    host.Step();
    engine::Input::QueueKeyDown(engine::Key::Back);
    EXPECT_EQ(ScenesWhile(6), (std::vector<std::string>{"SceneTestShip", "HomeScene"}));

    // Replay by mouse: a press and release on its button.
    OpenTryShip(0);
    popup = UINaviInGame::Instance()->popupEndTestShip;
    popup->gameObject()->SetActive(true);
    host.Step();
    MarkForReplay();
    auto* replay = dynamic_cast<RectTransform*>(popup->transform()->Find("Replay"));
    ASSERT_NE(replay, nullptr);
    const Rect r = replay->screenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    host.PointerDown(centre);
    host.Step();
    host.PointerUp(centre);
    ASSERT_TRUE(host.StepUntil([this] { return Replayed(); }, 10));
    SetSceneInGameLevel(std::nullopt);
    EXPECT_EQ(TryShipActiveScene(), "SceneTestShip");
}

} // namespace

// The end of the ride flashed a panel of two blank buttons on its way home.
TEST_F(TryShip, TheEndOfTheRideSaysSoOnItsWayHome) {
    OpenTryShip(0);
    UINaviInGame::Instance()->ShowPopupEndTestShip();
    host.Step();
    PopupEndTestShip* popup = UINaviInGame::Instance()->popupEndTestShip;
    ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
    std::vector<std::string> texts;
    for (engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>())
        texts.push_back(text->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Test flight over", "Quit", "Replay"}));
}
