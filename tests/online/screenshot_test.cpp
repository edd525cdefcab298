/*
 * Runs one parameterised test over a table of popups, where each row joins the action that opens a
 * popup with the place its panel colour must show and the area its white title must fill. Every
 * case builds its own server and device, so no popup stays on screen for the next, while values
 * written to statics do carry over within the process. A new popup needs only a new row.
 */
#include "online_fixture.h"

#include "online/giftcodes/CreateGiftCode.h"
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/PopupUserInfor.h"
#include "shell/LayerManager.h"
#include "support/ScreenshotImage.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using onlinetest::Device;
using testsupport::LocalGameServer;
using testsupport::Rgb;
using testsupport::ScreenshotImage;

namespace {
const Rgb kScreenshotPanel{0x1b, 0x22, 0x38};
const Rgb kScreenshotWhite{255, 255, 255};

struct Expect {
    // Serves as both the test's name and the picture's file name, so it must be unique and hold
    // only letters, digits and underscores, as gtest demands of parameter names.
    const char* name;
    std::function<void(Device&)> open;
    // The point must lie on bare panel, since text or a widget there would change the colour read.
    engine::Vector2 panelPoint;
    engine::Rect titleArea;
    // The count of white pixels must be above this number, not equal to it.
    int titlePixels;
};

// Derives the figures from the level: level 40 gives 120 stars and 47 for endless. The three ship
// lists have two entries each and must stay equally long.
UserProfile Pilot(const std::string& id, int level) {
    UserProfile p;
    p.id = id;
    p.name = "Pilot " + id;
    p.level = level;
    p.stars = level * 3;
    p.endless = level + 7;
    p.country = "vn";
    p.ships = std::vector<int32_t>{0, 1};
    p.list_ship_level = std::vector<int32_t>{12, 4};
    p.list_ship_evolve = std::vector<int32_t>{1, 0};
    p.lv_gun_upgrade = 3;
    p.lv_shield = 1;
    return p;
}
// gtest finds this by argument lookup, so it has to stay in the namespace of Expect; without it a
// failure prints the struct's raw bytes.
void PrintTo(const Expect& popup, std::ostream* out) {
    *out << popup.name;
}

std::vector<Expect> Popups() {
    return {
        {"leaderboard",
         [](Device&) {
             // The statics are filled first so that they are in place when Init runs.
             LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__ = {
                 Pilot("ace", 40), Pilot("bee", 33), Pilot("cat", 20), Pilot("dog", 9), Pilot("eel", 2)};
             LeaderboardStatic::myRankGlobal = "12";
             CreateLeaderboard::Instance().Init();
         },
         {16, 640},
         {200, 1130, 320, 70},
         300},
        {"user_info_other",
         [](Device&) { CreateUserInfoOther::Instance().Init(Pilot("ace", 40)); },
         {25, 300},
         {160, 1060, 400, 60},
         200},
        {"popup_user_infor",
         [](Device&) {
             LayerManager::instance()->AddLayerTemplate<PopupUserInfor>(PopupUserInfor::kTemplate);
             PopupUserInfor::GetInstance()->Show(LAYER_TYPE::POPUP);
         },
         {25, 300},
         {160, 1090, 400, 60},
         200},
        {"gift_code",
         [](Device&) { CreateGiftCode::Instance().Init(); },
         {80, 640},
         {160, 772, 400, 64},
         200},
        {"gift_code_received",
         [](Device&) {
             CreatePopupReceivedGiftCode::Instance().Init(
                 R"({"VALIANT_PIECES":10,"CRYSTAL_SMALL_AMOUNT":1500,"SHIELD_BOOST":2,"GOLD_SMALL_AMOUNT":5000})");
         },
         {50, 640},
         {160, 986, 400, 64},
         200},
        {"save_compare",
         [](Device&) {
             // The two saves differ in all six values, so the columns can be told apart in the
             // picture. Nothing is clicked, so no callback is needed.
             PopupManager::Instance()->ShowSaveFileCompare(SaveCompare{3, 1200, 40, 2, 17, 1700000000},
                                                           SaveCompare{12, 98000, 310, 5, 61, 1690000000},
                                                           nullptr);
         },
         {40, 640},
         {60, 1000, 600, 90},
         150},
    };
}

class OnlineScreenshots : public testing::TestWithParam<Expect> {};
} // namespace

// Each popup drawn: its panel where it belongs and its title's letters in the title's place. The
// pictures stay in the test's data folder, and in $STARLANE_SHOTS when that is set. Each popup is a
// test of its own.
TEST_P(OnlineScreenshots, PopupsDrawTheirPanelAndTitle) {
    const Expect& c = GetParam();
    LocalGameServer server;
    // The server is declared before the device and is therefore destroyed after it.
    Device device(server);
    device.host.EnableDrawing();
    c.open(device);
    device.host.StepSeconds(0.5);
    auto file = device.host.dataPath() / (std::string(c.name) + ".png");
    ASSERT_TRUE(device.host.Screenshot(file)) << c.name;
    if (const char* keep = std::getenv("STARLANE_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    ScreenshotImage shot(file);
    ASSERT_TRUE(shot.ok()) << c.name;
    Rgb got = shot.At(static_cast<int>(c.panelPoint.x), static_cast<int>(c.panelPoint.y));
    // A tolerance of 6 per channel accepts red from 21 to 33 around 0x1b, which is 27.
    EXPECT_NEAR(got.r, kScreenshotPanel.r, 6) << c.name << " panel " << got.r << "," << got.g << "," << got.b;
    EXPECT_NEAR(got.g, kScreenshotPanel.g, 6) << c.name << " panel";
    EXPECT_NEAR(got.b, kScreenshotPanel.b, 6) << c.name << " panel";
    EXPECT_GT(shot.Count(c.titleArea, kScreenshotWhite), c.titlePixels) << c.name << " title";
}

// Popups() runs while gtest registers the tests, before any device exists, so its rows may only
// store actions and not perform them.
INSTANTIATE_TEST_SUITE_P(Popups, OnlineScreenshots, testing::ValuesIn(Popups()),
                         [](const testing::TestParamInfo<Expect>& info) {
                             return std::string(info.param.name);
                         });
