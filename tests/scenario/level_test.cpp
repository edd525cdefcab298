// Whole levels played through the level scene by the scripted pilot, seeded, at 1/60 s frames; what
// is checked is what the player sees and is paid, read back from the saved files.
#include "core/Static.h"
#include "data/GameData.h"
#include "data/content/SaveLoad.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScreenshotImage.h"
#include "support/ScriptedPilot.h"
#include "support/TapByName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr double kLevelTestLimit = 240; // seconds of game time a level may take

std::string LevelActiveScene() {
    return SceneManager::GetActiveScene().name();
}

// The player's save as the next start of the game reads it from the files.
std::unique_ptr<DataKeeper> LevelSavedKeeper() {
    return std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices());
}

bool LevelShown(const Ref<GameObject>& popup) {
    return popup && popup->activeInHierarchy();
}
template <typename C> bool LevelShown(const Ref<C>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}

GameController& LevelMatch() {
    return *GameController::Instance();
}
UINaviInGame& Navi() {
    return *UINaviInGame::Instance();
}

// What a win pays: the gold collected, and the first-clear reward when the level had no stars.
struct Win {
    int collected = 0;
    int reward = 0;
    int stars = 0;
};

// Plays the open level with the pilot until the victory shows, then leaves it with Back for the level
// map (the scene change saves).
Win PlayToWin(engine::testing::TestHost& host) {
    ScriptedPilot::Fly();
    bool firstClear = !Navi().isLevelPassed();
    EXPECT_TRUE(
        host.StepUntil([] { return LevelShown(UINaviInGame::Instance()->popupVictory); }, kLevelTestLimit))
        << "no victory; wave " << LevelMatch().currentWaveIndex << " of " << LevelMatch().waveLists.size();
    Win win;
    win.collected = LevelMatch().collectedGold;
    win.reward = firstClear ? LevelMatch().currentLevel->levelReward : 0;
    int waves = static_cast<int>(LevelMatch().waveLists.size());
    win.stars = 1 + (LevelMatch().coolRatingCount == waves) + (LevelMatch().greatRatingCount == waves);
    EXPECT_TRUE(testsupport::LeaveVictory(host));
    EXPECT_TRUE(host.StepUntil([] { return LevelActiveScene() == "HomeScene"; }, 10)) << LevelActiveScene();
    return win;
}

struct LevelPlay : ::testing::Test {
    engine::testing::TestHost host{8};
};
} // namespace

// Level 1 itself, and its alternative 1002 chosen through "inuselevel", both played as level 1.
TEST(LevelWin, LevelOneIsWonPaidAndRecorded) {
    for (int inUse : {0, 1}) {
        SCOPED_TRACE(inUse);
        engine::testing::TestHost host{static_cast<uint32_t>(11 + inUse)};
        SettingsStore::SetInt("inuselevel", inUse);
        testsupport::OpenLevel(host, 1);
        int goldBefore = GameData::Instance()->dataKeeper->Gold();
        ASSERT_EQ(LevelMatch().currentLevel->levelNumber, 1);
        ASSERT_EQ(LevelMatch().currentLevel.get(), GameData::Instance()->levels[inUse ? 1002 : 1].get());

        Win win = PlayToWin(host);
        EXPECT_GT(win.collected, 0) << "the pilot picks coins up";
        EXPECT_GT(win.reward, 0);
        auto saved = LevelSavedKeeper();
        EXPECT_EQ(saved->Gold(), goldBefore + win.collected + win.reward);
        EXPECT_EQ(saved->GetStarRatingByLevel(1), win.stars);
    }
}

TEST_F(LevelPlay, ASecondWinPaysNoFirstClearReward) {
    testsupport::OpenLevel(host, 1);
    PlayToWin(host);
    int goldAfterFirst = LevelSavedKeeper()->Gold();

    testsupport::OpenLevel(host, 1);
    ASSERT_TRUE(Navi().isLevelPassed());
    Win second = PlayToWin(host);
    EXPECT_EQ(second.reward, 0);
    EXPECT_EQ(LevelSavedKeeper()->Gold(), goldAfterFirst + second.collected);
}

// The gun pick-up's effect flies from the ship to the HUD's power bar, whose slots stand on the canvas:
// it must arrive within a few seconds and raise the guns.
TEST_F(LevelPlay, AGunPickUpReachesThePowerBarAndRaisesTheGuns) {
    testsupport::OpenLevel(host, 1);
    host.StepSeconds(3);
    ShipController* ship = LevelMatch().PlayerShip();
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->CurrentPowerUp(), 0);
    ship->PowerUp();
    EXPECT_TRUE(host.StepUntil([&] { return ship->CurrentPowerUp() == 1; }, 3));
    EXPECT_EQ(Navi().numPowerActivated, 1);
}

TEST_F(LevelPlay, RammingLosesTheLevelWithItsShareAndChangesNothing) {
    testsupport::OpenLevel(host, 1); // the registry and the save exist from here
    testsupport::LevelOneAs(2);
    int goldBefore = LevelSavedKeeper()->Gold();
    testsupport::OpenLevel(host, 2);
    ScriptedPilot::Fly(ScriptedPilot::Mode::Ram);

    int offers = 0;
    bool offerWasShown = false;
    float expectedShare = -1;
    bool victory = false;
    bool lost = host.StepUntil(
        [&] {
            bool shown = LevelShown(Navi().popupDieCountDown);
            if (shown && !offerWasShown) {
                ++offers;
                GameController& match = LevelMatch();
                auto count = static_cast<float>(match.waveLists.size());
                auto inWave = static_cast<float>(match.CurrentGameWave().enemies->size());
                expectedShare = static_cast<float>(match.currentWaveIndex) / count +
                                (1 / count) * (inWave - static_cast<float>(match.enemies.size())) / inWave;
            }
            offerWasShown = shown;
            victory = victory || LevelShown(Navi().popupVictory);
            return LevelShown(Navi().popupLose);
        },
        kLevelTestLimit);
    ASSERT_TRUE(lost) << "the ramming pilot never lost";
    EXPECT_EQ(offers, 1);
    EXPECT_FLOAT_EQ(Navi().popupLose->curPercent, expectedShare);
    EXPECT_FALSE(LevelMatch().isWon);
    EXPECT_TRUE(LevelMatch().GameOver());
    EXPECT_TRUE(LevelMatch().enemies.empty()) << "the defeat ends the match";
    testsupport::LiftPilot(host);
    host.StepSeconds(1);
    ASSERT_TRUE(testsupport::TapByName(host, "btnMenu"));
    ASSERT_TRUE(host.StepUntil(
        [&] {
            victory = victory || (UINaviInGame::Instance() && LevelShown(Navi().popupVictory));
            return LevelActiveScene() == "HomeScene";
        },
        10))
        << LevelActiveScene();
    EXPECT_FALSE(victory);
    auto saved = LevelSavedKeeper();
    EXPECT_EQ(saved->Gold(), goldBefore);
    EXPECT_EQ(saved->GetStarRatingByLevel(2), 0);
}

TEST_F(LevelPlay, AReviveWithinTheOfferGoesOnToTheWin) {
    testsupport::OpenLevel(host, 1);
    testsupport::LevelOneAs(2);
    testsupport::OpenLevel(host, 2);
    ScriptedPilot* pilot = ScriptedPilot::Fly(ScriptedPilot::Mode::Ram);
    ASSERT_TRUE(host.StepUntil([] { return LevelShown(UINaviInGame::Instance()->popupDieCountDown); },
                               kLevelTestLimit));
    host.StepSeconds(1);
    Navi().popupDieCountDown->GetComponent<PopupDieCountDown>()->Revive_OnClick();
    pilot->mode = ScriptedPilot::Mode::Hunt;
    // The revived ship is kept unbeatable (a test cheat): the test is about the offer, and enemies that
    // shoot back could otherwise end this life too and send the scene home.
    ASSERT_TRUE(host.StepUntil(
        [] {
            GameController* match = GameController::Instance();
            if (ShipController* ship = match ? match->PlayerShip() : nullptr)
                ship->invulnerable = true;
            UINaviInGame* navi = UINaviInGame::Instance();
            return navi && LevelShown(navi->popupVictory);
        },
        kLevelTestLimit));
    EXPECT_FALSE(LevelShown(Navi().popupLose));
    EXPECT_EQ(Navi().reviveCount, UINaviInGame::kRevivesPerLevel - 1);
    EXPECT_EQ(LevelSavedKeeper()->GetStarRatingByLevel(2), 0) << "nothing is saved before the scene is left";
    ASSERT_TRUE(testsupport::LeaveVictory(host));
    ASSERT_TRUE(host.StepUntil([] { return LevelActiveScene() == "HomeScene"; }, 10));
    EXPECT_GT(LevelSavedKeeper()->GetStarRatingByLevel(2), 0);
}

TEST_F(LevelPlay, LevelOneInPlayShowsTheShipTheEnemiesAndTheHud) {
    testsupport::OpenLevel(host, 1);
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil([] { return GameController::Instance()->enemies.size() >= 5; }, 20));
    host.StepSeconds(1.5);
    auto file = host.dataPath() / "level1.png";
    ASSERT_TRUE(host.Screenshot(file));
    testsupport::ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok());
    Rect all{0, 0, static_cast<float>(shot.width()), static_cast<float>(shot.height())};
    Rect lowerHalf{0, 0, all.width, all.height / 2};
    Rect upperHalf{0, all.height / 2, all.width, all.height / 2};
    EXPECT_GT(shot.Count(lowerHalf, {79, 195, 247}), 200) << "the cyan ship low on the screen";
    EXPECT_GT(shot.Count(upperHalf, {255, 112, 67}), 200) << "warm creeps above it";
    EXPECT_GT(shot.Count(all, {11, 16, 48}), static_cast<int>(all.width * all.height / 3)) << "navy backdrop";
}

// A save whose ship has an evolve no table has (a hand-edited or hostile "01"): the level still
// starts, with the document kept aside and the ship as a new save has it.
TEST_F(LevelPlay, AStoredEvolveOutsideItsTableStartsTheLevelWithAFreshShip) {
    ASSERT_TRUE(
        SaveLoad::SaveText(Static::strPathSavedRData(), DataKeeper::kPlayerShipFile,
                           R"({"ships":[{"shipId":0,"shipName":0,"power":120,"evolve":4,"level":1}]})"));
    testsupport::OpenLevel(host, 1);
    host.StepSeconds(1);
    ASSERT_NE(LevelMatch().PlayerShip(), nullptr);
    EXPECT_EQ(GameData::Instance()->dataKeeper->GetShipEvolve(0), 0);
    EXPECT_TRUE(std::filesystem::exists(Static::strPathSavedRData() + "01.damaged"));
}
