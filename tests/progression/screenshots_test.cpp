/*
 * Captures the buff detail, both quest pages, the daily gift calendar and the pilot tab as images,
 * and checks each by counting pixels of an expected colour inside a rectangle. The steps form one
 * sequence: the first home serves the buff and quest shots, a second boot brings up the calendar,
 * and a separate scene holds the pilot tab. Thresholds are lower bounds well under the rectangle's
 * area, which leaves room for text and icons.
 */
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "progression/ProgressionTemplates.h"
#include "progression/buffs/BuffController.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/Template.h"
#include "support/ScreenshotImage.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
constexpr testsupport::Rgb kWhite{0xff, 0xff, 0xff};
constexpr testsupport::Rgb kQuestBg{0x10, 0x17, 0x3a};
constexpr testsupport::Rgb kRow{0x1b, 0x22, 0x38};
// Equal to kRow, so a count cannot tell a panel from a row; only the rectangle does.
constexpr testsupport::Rgb kPanel{0x1b, 0x22, 0x38};
constexpr testsupport::Rgb kGiftCell{0x26, 0x32, 0x66};
constexpr testsupport::Rgb kTrainingBg{0x12, 0x1a, 0x3e};

// Construction takes the picture, so each Shot must be made after the screen has settled. The
// blocks in the test limit each one to its own checks.
struct Shot {
    std::filesystem::path file;
    std::unique_ptr<testsupport::ScreenshotImage> image;
    Shot(engine::testing::TestHost& host, const std::string& name) : file(host.dataPath() / (name + ".png")) {
        // A fatal assertion cannot be used in a constructor, so the lines below run even when the
        // capture fails.
        EXPECT_TRUE(host.Screenshot(file));
        // When the variable is set, the picture is also copied to that folder, replacing one from
        // an earlier run. The folder must exist, or the copy throws.
        if (const char* keep = std::getenv("STARLANE_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        image = std::make_unique<testsupport::ScreenshotImage>(file);
    }
    int Count(engine::Rect area, testsupport::Rgb colour) const { return image->Count(area, colour); }
};

void BuildScreenshotsPilotTrainingScene() {
    CoreScenes::BuildUIScene();
}
} // namespace

// Rectangles are in screen pixels of the 720x1280 frame, from the bottom left.
TEST_F(HomeFixture, ScreenshotsOfTheQuestPagesTheCalendarTheBuffDetailAndThePilotTab) {
    // The lambda prepares the progress: the highest level is unlocked and the upgrade step is
    // already recorded.
    BootHome([](DataKeeper& keeper) {
        keeper.SetCurrentLevelUnlock(Static::maxLevel);
        keeper.SetFirstTimeProgression("UNLOCK_UPGRADESHIP");
    });
    host.EnableDrawing();
    UIPlayerInfor::Instance()->AddReward(ITEM_NAME::GOLD_BOOST, 5);
    ASSERT_TRUE(Tap("buffGoldBoost"));
    host.Step(2);
    {
        Shot buff(host, "buff_detail");
        // The rectangle has 390 * 180 = 70200 pixels, so a little under half must be panel colour.
        EXPECT_GT(buff.Count({130, 900, 390, 180}, {0x1b, 0x22, 0x38}), 30000) << "the detail's panel";
        EXPECT_GT(buff.Count({235, 1040, 180, 40}, kWhite), 300) << "its title";
    }
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_QUEST);
    host.StepSeconds(0.5);
    {
        Shot daily(host, "quest_daily");
        EXPECT_GT(daily.Count({0, 160, 720, 900}, kQuestBg), 100000) << "the quest page";
        // 680 * 820 = 557600 pixels, of which roughly 27 percent must be row colour.
        EXPECT_GT(daily.Count({20, 160, 680, 820}, kRow), 150000) << "its rows";
        EXPECT_GT(daily.Count({200, 1020, 320, 60}, kWhite), 400) << "its title";
    }
    ASSERT_TRUE(Tap("btnAchievements"));
    host.StepSeconds(0.5);
    {
        Shot achievements(host, "quest_achievements");
        EXPECT_GT(achievements.Count({20, 160, 680, 820}, kRow), 150000) << "the achievement rows";
        EXPECT_GT(achievements.Count({150, 1020, 420, 60}, kWhite), 600) << "its title";
    }
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_PLAY);
    host.Step(2);
    // Marks the calendar as not yet shown, so that the boot below opens it.
    CheckLiveTime::Instance()->isDailyGiftShowed = false;
    BootHome();
    host.StepSeconds(0.8);
    ASSERT_TRUE(Active("PopupDailyGift(Clone)"));
    {
        Shot calendar(host, "daily_gift");
        EXPECT_GT(calendar.Count({20, 230, 680, 820}, kPanel), 100000) << "the calendar's panel";
        EXPECT_GT(calendar.Count({60, 380, 600, 520}, kGiftCell), 80000) << "its day cells";
        EXPECT_GT(calendar.Count({200, 960, 320, 70}, kWhite), 500) << "its title";
    }
    // The scene is loaded by name on the next line, so its builder has to be registered first.
    engine::SceneManager::Register("PilotTrainingTab", BuildScreenshotsPilotTrainingScene);
    host.LoadScene("PilotTrainingTab");
    host.Step(1);
    // Made once the scene runs, as the upgrade screen makes its pilot tab.
    engine::Instantiate(*engine::Templates::Load(ProgressionTemplates::kPilotTrainingTab),
                        Find("SafeArea")->transform());
    host.StepSeconds(0.5);
    {
        Shot pilot(host, "pilot_training");
        EXPECT_GT(pilot.Count({0, 0, 720, 1280}, kTrainingBg), 200000) << "the pilot tab";
        // This area ends at height 450, well below the rank cells counted from 700 upwards.
        EXPECT_GT(pilot.Count({15, 150, 690, 300}, {0x1b, 0x22, 0x38}), 60000) << "its detail area";
        // The five rows of rank cells all stand above the detail area.
        EXPECT_GT(pilot.Count({0, 700, 720, 560}, {0x37, 0x47, 0x4f}), 15 * 4000) << "the rank cells";
    }
}
