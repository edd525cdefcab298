/*
 * Boots the game into its home screen, walks through the menus in one session and checks that each
 * screen was really drawn. A check counts the pixels of one expected colour inside a rectangle of
 * the 720 by 1280 screen and wants more than a floor set below the rectangle's full area. The y
 * axis runs upwards, so the tab bar lies at y 0 and the gold counter near the top. In the first
 * test each tap needs the screen the step before it opened, so the order matters. The second test
 * boots separately into the configuration panel.
 */
#include "ui/home_fixture.h"

#include "app/StartingScene.h"
#include "core/Static.h"
#include "ui/screens/CreateCredits.h"

#include "engine/io/SettingsStore.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {
// kPanel is the background shared by the settings, quit and configuration panels; kWhite is the
// colour of titles and captions.
const testsupport::Rgb kWhite{255, 255, 255}, kPanel{0x1b, 0x22, 0x38}, kNavy{0x0b, 0x10, 0x30};

// The screenshot of the current frame; also copied to $STARLANE_SHOTS when that is set, to look at.
struct Shot {
    std::filesystem::path file;
    std::unique_ptr<testsupport::ScreenshotImage> image;
    // A failed screenshot is recorded with EXPECT, so the constructor goes on to the copy and the
    // load.
    Shot(engine::testing::TestHost& host, const std::string& name) : file(host.dataPath() / (name + ".png")) {
        EXPECT_TRUE(host.Screenshot(file));
        // The folder must already exist: copy_file creates no directories and throws when it
        // cannot copy. Pictures from an earlier run are replaced.
        if (const char* keep = std::getenv("STARLANE_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        image = std::make_unique<testsupport::ScreenshotImage>(file);
    }
    int Count(Rect area, testsupport::Rgb colour) const { return image->Count(area, colour); }
};
} // namespace

TEST_F(HomeFixture, ScreenshotsOfTheHomeScreens) {
    // Progress goes into the save before the boot, so the campaign map has open levels and stars
    // to count.
    BootHome([](DataKeeper& keeper) {
        keeper.SetCurrentLevelUnlock(Static::maxLevel);
        WinLevels(keeper, 9, 3);
    });
    host.EnableDrawing();
    host.Step(2);
    {
        Shot home(host, "home");
        // The rectangle holds 400 * 90 = 36000 pixels; a floor of 20000 leaves room for the
        // caption and the edges.
        EXPECT_GT(home.Count({160, 340, 400, 90}, {0x1e, 0x88, 0xe5}), 20000) << "the campaign button";
        EXPECT_GT(home.Count({160, 340, 400, 90}, kWhite), 1500) << "its caption";
        EXPECT_GT(home.Count({0, 0, 720, 140}, {0x10, 0x15, 0x2f}), 25000) << "the tab bar";
        EXPECT_GT(home.Count({130, 1185, 230, 60}, {0x1c, 0x24, 0x48}), 5000) << "the gold counter";
    }
    ASSERT_TRUE(Tap("btnPlay"));
    host.StepSeconds(1);
    {
        Shot map(host, "campaign_map");
        EXPECT_GT(map.Count({0, 140, 720, 1010}, {0x0a, 0x0f, 0x2c}), 300000) << "the map";
        EXPECT_GT(map.Count({0, 140, 720, 1010}, {0x1e, 0x88, 0xe5}), 8000) << "open levels";
        EXPECT_GT(map.Count({0, 140, 720, 1010}, {0xff, 0xd5, 0x4f}), 1500) << "their stars";
        EXPECT_GT(map.Count({0, 1150, 720, 130}, {0x14, 0x1a, 0x3a}), 20000) << "the level-map header";
    }
    ASSERT_TRUE(Tap("btn_Endless"));
    host.StepSeconds(1);
    {
        Shot endless(host, "endless_tab");
        EXPECT_GT(endless.Count({0, 140, 720, 1010}, {0x0e, 0x14, 0x38}), 200000) << "the endless panel";
        EXPECT_GT(endless.Count({40, 290, 640, 460}, {0x1c, 0x24, 0x48}), 60000) << "the milestone rows";
        EXPECT_GT(endless.Count({20, 1060, 680, 70}, kWhite), 800) << "its title";
        EXPECT_GT(endless.Count({170, 170, 380, 110}, {0x1e, 0x88, 0xe5}), 20000) << "the play button";
    }
    ASSERT_TRUE(Tap("btnSetting"));
    host.StepSeconds(0.5);
    {
        Shot settings(host, "settings");
        EXPECT_GT(settings.Count({60, 200, 600, 880}, kPanel), 150000) << "the settings panel";
        EXPECT_GT(settings.Count({60, 990, 600, 80}, kWhite), 1000) << "its title";
        EXPECT_GT(settings.Count({130, 780, 460, 84}, {0x2e, 0x7d, 0x32}), 15000) << "the sound switch on";
    }
    // The screens opened so far are left one by one, so that the last Back brings up the quit
    // confirmation.
    BackKey();
    ASSERT_TRUE(Tap("btnBack"));
    host.StepSeconds(0.5);
    BackKey();
    host.StepSeconds(0.5);
    {
        Shot quit(host, "quit_confirmation");
        EXPECT_GT(quit.Count({70, 440, 580, 400}, kPanel), 100000) << "the quit panel";
        EXPECT_GT(quit.Count({70, 760, 580, 80}, kWhite), 600) << "its title";
    }
    BackKey();
    CreateCredits::Instance().Init();
    host.StepSeconds(4.5);
    {
        Shot credits(host, "credits");
        EXPECT_GT(credits.Count({0, 0, 720, 1280}, {0x05, 0x07, 0x1a}), 100000) << "the credits backdrop";
        EXPECT_GT(credits.Count({40, 100, 640, 1000}, {0x0e, 0x14, 0x38}), 300000) << "the roll's area";
        EXPECT_GT(credits.Count({20, 1130, 680, 90}, kWhite), 1000) << "its title";
        EXPECT_GT(credits.Count({40, 100, 640, 1000}, kWhite), 500) << "the rolling text";
    }
    (void)kNavy;
}

TEST_F(HomeFixture, ScreenshotOfTheConfigurationPanel) {
    // The setting has to be stored before the start scene loads, because this boot is to stop at
    // the configuration panel.
    SettingsStore::SetInt(StartingScene::kDeveloperSetting, 1);
    RegisterGameScenes();
    host.LoadScene(CoreScenes::kStartScene);
    ASSERT_TRUE(host.StepUntil([] { return Active("ConfigTestPanel"); }, 20));
    host.EnableDrawing();
    host.Step(2);
    Shot panel(host, "configuration_panel");
    EXPECT_GT(panel.Count({20, 210, 680, 860}, kPanel), 150000) << "the panel";
    EXPECT_GT(panel.Count({20, 970, 680, 80}, kWhite), 1000) << "its title";
    EXPECT_GT(panel.Count({370, 200, 300, 900}, {0x26, 0x32, 0x38}), 60000) << "the six fields";
    // A static outlives the test, so it is cleared for the tests that follow in the same process.
    Static::inTesting = false;
}
