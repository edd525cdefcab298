#include "app/CoreScenes.h"
#include "app/GameScenes.h"
#include "data/GameData.h"
#include "shell/FaderScene.h"
#include "shell/LoadingController.h"
#include "state/CheckLiveTime.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/ScreenshotImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {
std::string StartupActiveScene() {
    return SceneManager::GetActiveScene().name();
}

struct StartupTest : ::testing::Test {
    engine::testing::TestHost host;
    StartupTest() {
        RegisterGameScenes();
        host.LoadScene(CoreScenes::kStartScene);
    }
    // Steps until the scene is active; the seconds of game time it took, or -1.
    double SecondsUntilScene(const std::string& name, double limit = 20) {
        double start = Time::timeAsDouble();
        if (!host.StepUntil([&] { return StartupActiveScene() == name; }, limit))
            return -1;
        return Time::timeAsDouble() - start;
    }
    static DataKeeper& Keeper() { return *GameData::Instance()->dataKeeper; }
};
} // namespace

TEST_F(StartupTest, ANewPlayerGoesStraightToLevelPlayAfterASave) {
    double seconds = SecondsUntilScene("SceneInGame");
    ASSERT_GT(seconds, 0) << "still in " << StartupActiveScene();
    // Cover fade (about 0.5 s), the 1.5 s the loading screen always shows, 0.5 s before the load.
    EXPECT_GE(seconds, 2.0);
    for (const char* doc : {"00", "01", "02", "03", "04", "05"})
        EXPECT_TRUE(std::filesystem::exists(host.dataPath().parent_path() / "da" / "00" / doc)) << doc;
    // The user-data map is written when the game loses focus, as it does when the player leaves.
    auto map = host.dataPath().parent_path() / "da" / "aa" / "ud.txt";
    EXPECT_FALSE(std::filesystem::exists(map));
    Application::NotifyFocus(false);
    EXPECT_TRUE(std::filesystem::exists(map));
}

TEST_F(StartupTest, AReturningPlayerGoesHome) {
    ASSERT_GT(SecondsUntilScene("SceneInGame"), 0);
    Keeper().PlayLevel(1);
    ASSERT_TRUE(Keeper().SaveAllData());

    // A fresh start of the program on the same data folder.
    Application::Reset();
    host.LoadScene(CoreScenes::kStartScene);
    ASSERT_GT(SecondsUntilScene("HomeScene"), 0) << "still in " << StartupActiveScene();
    EXPECT_EQ(Keeper().LastPlayedLevel(), 1);
    host.Step(2);
    const auto& plays = Audio::recorder()->plays();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](auto& p) {
        return p.clip == "track_home" && p.loop;
    })) << "the home music loops";
}

TEST_F(StartupTest, TheLoadingScreenShowsForAtLeastOneAndAHalfSeconds) {
    ASSERT_TRUE(host.StepUntil(
        [] {
            auto* loading = FindObjectOfType<LoadingController>();
            return loading && loading->gameObject()->activeInHierarchy();
        },
        5));
    double shown = Time::timeAsDouble();
    ASSERT_GT(SecondsUntilScene("SceneInGame"), 0);
    EXPECT_GE(Time::timeAsDouble() - shown, 1.5);
}

TEST_F(StartupTest, GotoScreenSavesFadesLoadsAndIgnoresASecondChange) {
    ASSERT_GT(SecondsUntilScene("SceneInGame"), 0);
    auto saveFile = host.dataPath().parent_path() / "da" / "00" / "00";
    std::filesystem::remove(saveFile);

    FaderScene* fader = FaderScene::Instance();
    fader->GotoScreen(SCREEN_NAME::HOME);
    EXPECT_TRUE(std::filesystem::exists(saveFile)) << "the save comes before anything else";
    fader->GotoScreen(SCREEN_NAME::GACHA);
    EXPECT_EQ(fader->curScreen, SCREEN_NAME::HOME) << "a change under way ignores a second one";

    // The cover becomes opaque at 0.8 alpha per second, then the scene loads.
    double start = Time::timeAsDouble();
    ASSERT_GT(SecondsUntilScene("HomeScene"), 0);
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.25, 0.05);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    host.StepSeconds(0.2);
    EXPECT_TRUE(fader->isFadeOut);
    host.StepSeconds(1.3);
    EXPECT_FLOAT_EQ(fader->alpha, 0);

    fader->GotoScreen(SCREEN_NAME::PLAY);
    ASSERT_GT(SecondsUntilScene("LoadingScene"), 0);
    // The loading screen waits in real time, so even a paused game goes on to the game scene; the
    // cover's fade counts game time and waits.
    Time::setTimeScale(0);
    float alpha = fader->alpha;
    EXPECT_TRUE(host.StepUntil([] { return StartupActiveScene() == "SceneInGame"; }, 2))
        << "still in " << StartupActiveScene();
    EXPECT_FLOAT_EQ(fader->alpha, alpha);
    Time::setTimeScale(1);
}

TEST_F(StartupTest, ScreenshotsOfTheLoadingScreenAndTheHomeScene) {
    host.EnableDrawing();
    ASSERT_TRUE(host.StepUntil(
        [] {
            auto* loading = FindObjectOfType<LoadingController>();
            return loading && loading->gameObject()->activeInHierarchy();
        },
        5));
    host.StepSeconds(0.5);
    auto loadingShot = host.dataPath() / "loading.png";
    ASSERT_TRUE(host.Screenshot(loadingShot));
    testsupport::ScreenshotImage loading(loadingShot);
    ASSERT_TRUE(loading.ok());
    const testsupport::Rgb white{255, 255, 255}, spinner{0x4f, 0xc3, 0xf7}, bar{0x1c, 0x23, 0x40};
    EXPECT_GT(loading.Count({120, 860, 480, 80}, white), 2000) << "the title";
    EXPECT_GT(loading.Count({320, 560, 80, 80}, spinner), 300) << "the spinner";
    EXPECT_GT(loading.Count({120, 262, 480, 20}, bar), 5000) << "the progress bar";

    ASSERT_GT(SecondsUntilScene("SceneInGame"), 0);
    // The home screen itself, without the day's gift that a first arrival offers over it.
    CheckLiveTime::Instance()->isDailyGiftShowed = true;
    FaderScene::Instance()->GotoScreen(SCREEN_NAME::HOME);
    ASSERT_GT(SecondsUntilScene("HomeScene"), 0);
    host.StepSeconds(2);
    auto homeShot = host.dataPath() / "home.png";
    ASSERT_TRUE(host.Screenshot(homeShot));
    testsupport::ScreenshotImage home(homeShot);
    ASSERT_TRUE(home.ok());
    EXPECT_GT(home.Count({160, 340, 400, 90}, {0x1e, 0x88, 0xe5}), 20000) << "the campaign button";
    EXPECT_GT(home.Count({150, 450, 400, 100}, {0x0b, 0x10, 0x30}), 35000) << "the home background";
}
