// Screenshots of the in-game screens as the player sees them, each checked for its panel and title.
#include "ui/ingame_fixture.h"

#include "ui/ingame/PopupDieCountDown.h"

#include "support/ScreenshotImage.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {
// The pixel counts below look for these colours, so a change to the look of the panels, titles or
// buttons has to be repeated here or the counts fall short.
const testsupport::Rgb kWhite{255, 255, 255}, kPanel{0x1b, 0x22, 0x38}, kGold{0xff, 0xd5, 0x4f},
    kBlue{0x1e, 0x88, 0xe5};

// The screenshot of the current frame; also copied to $STARLANE_SHOTS when that is set, to look at.
struct Shot {
    std::unique_ptr<testsupport::ScreenshotImage> image;
    // Saves the frame under the host's data path first and then loads that file for counting, so
    // each test needs its own names. The check is an EXPECT because a constructor cannot hold an
    // ASSERT.
    Shot(engine::testing::TestHost& host, const std::string& name) {
        std::filesystem::path file = host.dataPath() / (name + ".png");
        EXPECT_TRUE(host.Screenshot(file));
        // The folder named by the variable has to exist already: copy_file creates none and
        // throws. A picture of the same name from an earlier run is replaced.
        if (const char* keep = std::getenv("STARLANE_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        image = std::make_unique<testsupport::ScreenshotImage>(file);
    }
    int Count(Rect area, testsupport::Rgb colour) const { return image->Count(area, colour); }
};

// A centred panel of the given size: its own colour fills most of it, and its title (white) sits in
// the band below its top edge.
void ExpectPanel(const Shot& shot, Vector2 size, float titleFromTop, int titlePixels) {
    // The screen is 720 by 1280 with y growing upwards, so (360, 640) is its middle. A panel of
    // 600 by 720 starts at x 60, y 280 and ends at y 1000; with titleFromTop 70 its title band
    // runs from y 880 to 980.
    Rect panel{360 - size.x / 2, 640 - size.y / 2, size.x, size.y};
    // Text, buttons and inner sections cover part of the panel, so 40 percent is enough: 172800
    // pixels for 600 by 720.
    EXPECT_GT(shot.Count(panel, kPanel), static_cast<int>(size.x * size.y * 0.4f)) << "the panel";
    Rect title{panel.x, 640 + size.y / 2 - titleFromTop - 50, size.x, 100};
    EXPECT_GT(shot.Count(title, kWhite), titlePixels) << "its title";
}
} // namespace

using InGameScreenshots = InGameFixture;

// One match is carried from screen to screen, each reached by a tap or a death on the one before.
// The steps cannot be reordered, and the ASSERTs stop the run as soon as a screen is not reached.
TEST_F(InGameScreenshots, HudPauseReviveAndDefeat) {
    OpenLevel(2);
    host.EnableDrawing();
    ScriptedPilot::Fly();
    host.StepSeconds(3);
    {
        Shot hud(host, "ingame_hud");
        EXPECT_GT(hud.Count({600, 1160, 100, 100}, {0x37, 0x47, 0x4f}), 2500) << "the pause button";
        EXPECT_GT(hud.Count({200, 1100, 320, 120}, kWhite), 300) << "the wave clock";
    }
    testsupport::LiftPilot(host);
    // Tap runs two frames of its own, so the pause panel is shot without a further wait.
    ASSERT_TRUE(Tap("btnPause"));
    {
        Shot pause(host, "ingame_pause");
        ExpectPanel(pause, {600, 720}, 70, 800);
        EXPECT_GT(pause.Count({160, 810, 400, 60}, kGold), 300) << "the level and wave line";
        EXPECT_GT(pause.Count({370, 510, 220, 260}, kWhite), 250) << "the switches' states";
        EXPECT_GT(pause.Count({160, 360, 400, 90}, kBlue), 15000) << "Resume";
    }
    ASSERT_TRUE(Tap("btnResume"));
    // A failed wait inside Kill returns from Kill alone; it is the wait for the revive offer below
    // that ends this test.
    Kill();
    ASSERT_TRUE(host.StepUntil([&] { return Shown(Navi().popupDieCountDown); }, 5));
    host.StepSeconds(0.3);
    {
        Shot revive(host, "ingame_revive");
        ExpectPanel(revive, {600, 640}, 70, 800);
        EXPECT_GT(revive.Count({210, 720, 300, 110}, {0xee, 0xde, 0x59}), 500) << "the count-down";
    }
    ASSERT_TRUE(Tap("btn_Surrender"));
    host.StepSeconds(2);
    {
        Shot defeat(host, "ingame_defeat");
        ExpectPanel(defeat, {620, 720}, 70, 800);
        EXPECT_GT(defeat.Count({210, 720, 300, 80}, kGold), 300) << "the share done";
    }
}

// Two seconds into a wave its announcement has gone: the field under the wave clock is the enemies'.
TEST_F(InGameScreenshots, TwoSecondsIntoAWaveTheFieldIsClear) {
    OpenLevel(2);
    // With the guns silent the first wave stays whole, which the creep count at the end depends
    // on.
    HoldFire::Begin();
    ASSERT_TRUE(host.StepUntil([] { return Match().waveTiming; }, 20));
    host.EnableDrawing();
    host.StepSeconds(2);
    Shot wave(host, "ingame_two_seconds_into_a_wave");
    EXPECT_LT(wave.Count({20, 840, 680, 120}, kWhite), 100) << "no banner text over the field";
    // The creeps are drawn in several shades, so the pixels of all four are added up before the
    // comparison.
    int warm = 0;
    for (testsupport::Rgb creep : {testsupport::Rgb{255, 112, 67}, testsupport::Rgb{244, 81, 30},
                                   testsupport::Rgb{216, 67, 21}, testsupport::Rgb{255, 138, 101}})
        warm += wave.Count({0, 640, 720, 560}, creep);
    EXPECT_GT(warm, 200) << "the wave's creeps in the upper half";
}

TEST_F(InGameScreenshots, EndlessGameOverVictoryConfirmationAndShipSelection) {
    // The save is changed before level 2 opens, so the level confirmation and the ship selection
    // reached later find level 1 won and a second ship to show.
    OpenLevel(2, [](DataKeeper& keeper) {
        keeper.PlayLevel(1);
        keeper.UpdateLevelProgress(1, true, 3);
        keeper.AddUnlockShip(1, SHIP_NAME::SPITFIRE);
    });
    host.EnableDrawing();
    Navi().ShowPopupLoseEndless(40, {300});
    host.StepSeconds(6);
    {
        Shot endless(host, "ingame_endless_game_over");
        ExpectPanel(endless, {620, 880}, 230, 800);
        EXPECT_GT(endless.Count({60, 400, 600, 300}, {0x10, 0x18, 0x30}), 20000) << "the reward section";
    }
    // Opens the level directly, without the fixture's detour through level 1. The new scene has no
    // endless panel left over the victory, and Navi() now returns this scene's instance.
    testsupport::OpenLevel(host, 2);
    host.EnableDrawing();
    Navi().ShowPopupVictory(true, true, false, {150, 200});
    // Waits for the buttons themselves rather than a fixed time, as btnNext among them is tapped
    // next.
    ASSERT_TRUE(host.StepUntil([&] { return Shown(Navi().popupVictory->g_buttons); }, 8));
    {
        Shot victory(host, "ingame_victory");
        // A count is never below zero, so -1 lets the white title check pass: this title is gold
        // and is counted on the next line.
        ExpectPanel(victory, {620, 900}, 200, -1);
        EXPECT_GT(victory.Count({80, 840, 560, 110}, kGold), 2000) << "the title and its stars";
        EXPECT_GT(victory.Count({80, 450, 560, 200}, {0x10, 0x18, 0x30}), 20000) << "the reward panel";
    }
    ASSERT_TRUE(Tap("btnNext"));
    host.StepSeconds(0.5);
    {
        Shot confirm(host, "ingame_level_confirmation");
        ExpectPanel(confirm, {640, 1060}, 60, 600);
        EXPECT_GT(confirm.Count({100, 1000, 520, 80}, kGold), 800) << "the level";
    }
    ASSERT_TRUE(Tap("btnSelectShip"));
    host.StepSeconds(0.5);
    {
        Shot ships(host, "ingame_ship_selection");
        ExpectPanel(ships, {640, 1000}, 60, 600);
        EXPECT_GT(ships.Count({160, 660, 400, 60}, kGold), 300) << "the power line";
    }
}
