// Every screen read through the layout check at the two window sizes the game is played at most: no
// text over another, none out of its panel or the screen or under a picture, and every button and
// cell with a picture of the catalogue. With $STARLANE_SHOTS set, each screen is also saved there as a
// picture to look at.
#include "engine/gui_fixture.h"
#include "ui/home_fixture.h"
#include "ui/ingame_fixture.h"

#include "core/Static.h"
#include "core/ui/ToastMessageController.h"
#include "economy/SupplyKeeper.h"
#include "online/giftcodes/GiftCodeController.h"
#include "progression/quests/QuestKeeper.h"
#include "support/LayoutCheck.h"
#include "ui/screens/CreateCredits.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/io/Device.h"
#include "engine/net/Http.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

using namespace engine;

namespace {
template <typename Fixture> struct Screen {
    const char* name;
    std::function<void(Fixture&)> open;
};

std::string SizeName(Vector2Int size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Reads what is on screen now; any fault fails the screen.
void Read(engine::testing::TestHost& host, const char* name) {
    std::vector<std::string> faults = testsupport::LayoutFaults();
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << name << ":" << all;
    if (const char* keep = std::getenv("STARLANE_SHOTS")) {
        std::string file = std::string(name) + "_" + SizeName(Device::ScreenSize()) + ".png";
        for (char& c : file)
            if (c == ' ' || c == ':')
                c = '_';
        host.Screenshot(std::filesystem::path(keep) / file);
    }
}

// The window size for the whole test, put back after it.
struct WindowSize {
    Vector2Int before = Device::ScreenSize();
    explicit WindowSize(Vector2Int size) { Device::SetScreenSize(size); }
    ~WindowSize() { Device::SetScreenSize(before); }
};

const auto kSizes = ::testing::Values(Vector2Int{450, 800}, Vector2Int{720, 1280});
std::string SizeParam(const ::testing::TestParamInfo<Vector2Int>& info) {
    return SizeName(info.param);
}

void OpenEverything(DataKeeper& keeper) {
    keeper.SetCurrentLevelUnlock(Static::maxLevel);
    for (int level = 1; level <= 20; ++level) {
        keeper.PlayLevel(level);
        keeper.UpdateLevelProgress(level, true, 3);
    }
}

Rect ScreenRectOf(const char* name) {
    return RectTransform::Of(GameObject::Find(name)->transform())->screenRect();
}

// Taps one thing, and a second after it another.
std::function<void(HomeFixture&)> Taps(std::vector<const char*> names) {
    return [names](HomeFixture& f) {
        for (const char* name : names) {
            EXPECT_TRUE(testsupport::TapButton(f.host, name)) << name;
            f.host.StepSeconds(1);
        }
    };
}
} // namespace

// The check itself, on a panel with one fault of each kind and the things that are none.
struct LayoutCheck : GuiTest {
    Text* Label(Transform* parent, Vector2 position, const char* text, const char* name) {
        Text* label =
            Box(parent, {0.5f, 0.5f}, position, {200, 50}, name)->gameObject()->AddComponent<Text>(text);
        label->wordWrap = false;
        return label;
    }
};

TEST_F(LayoutCheck, NamesEachFaultAndNothingElse) {
    RectTransform* panel = Box(root, {0.5f, 0.5f}, {0, 0}, {400, 400}, "Panel");
    panel->gameObject()->AddComponent<Image>("placeholder_panel");
    Label(panel, {0, 150}, "Title", "Title");
    Label(panel, {0, 152}, "Title", "Shadow"); // its drop shadow
    Label(panel, {-60, 50}, "Left", "Left");
    Label(panel, {-20, 50}, "Right", "Right");
    Label(panel, {0, -50}, "Too long for this panel", "Long");
    Label(root, {0.f, 640}, "Above the screen", "Off");
    Box(panel, {0.5f, 0.5f}, {0, -150}, {60, 60}, "Cell")
        ->gameObject()
        ->AddComponent<Image>("no_such_sprite");
    Box(panel, {0.5f, 0.5f}, {100, -150}, {60, 60}, "Plain")
        ->gameObject()
        ->AddComponent<Image>()
        ->gameObject()
        ->AddComponent<Button>();
    // Under a dimmer nothing is read; a badge on a label covers it.
    Label(root, {0, -450}, "Under", "Under");
    Box(root, {0.5f, 0.5f}, {0, -450}, {300, 100}, "Dimmer")
        ->gameObject()
        ->AddComponent<Image>("white")
        ->color = {0, 0, 0, 0.8f};
    Label(root, {0, -550}, "Badge", "Badged");
    Box(root, {0.5f, 0.5f}, {0, -550}, {30, 30}, "Badge")->gameObject()->AddComponent<Image>("white");
    // Two names that touch read as one; with a gap they read as two.
    Label(root, {-100, 260}, "Shield", "Touching")->alignment = TextAnchor::MiddleRight;
    Label(root, {100, 260}, "Spitfire", "Touched")->alignment = TextAnchor::MiddleLeft;
    Label(root, {-120, 310}, "Shield", "Apart")->alignment = TextAnchor::MiddleRight;
    Label(root, {120, 310}, "Spitfire", "Away")->alignment = TextAnchor::MiddleLeft;
    // A row of a page under a bar that covers only the page's foot.
    RectTransform* page = Box(root, {0.5f, 0.5f}, {0, 450}, {300, 200}, "Page");
    page->gameObject()->AddComponent<Image>("placeholder_panel");
    Label(page, {0, -60}, "Price", "Foot");
    Box(root, {0.5f, 0.5f}, {0, 390}, {400, 80}, "Bar")->gameObject()->AddComponent<Image>("white");
    // A switch's knob through part of its label.
    Box(root, {0.5f, 0.5f}, {250, -150}, {40, 40}, "Knob")->gameObject()->AddComponent<Image>("white");
    Label(root, {340, -150}, "ON", "State")->alignment = TextAnchor::MiddleLeft;
    // A list whose last row lies below its content: no scrolling reaches it.
    RectTransform* view = Box(root, {0.5f, 0.5f}, {0, -300}, {300, 100}, "List");
    RectTransform* content = Box(view, {0.5f, 1}, {0, -50}, {300, 100}, "Content");
    view->gameObject()->AddComponent<ScrollRect>()->content = content;
    Box(content, {0.5f, 1}, {0, -30}, {300, 60}, "First");
    Box(content, {0.5f, 1}, {0, -150}, {300, 60}, "Last");
    host.Step();

    std::vector<std::string> faults = testsupport::LayoutFaults();
    auto has = [&faults](const std::string& what) {
        return std::count_if(faults.begin(), faults.end(),
                             [&what](const std::string& f) { return f.find(what) != std::string::npos; });
    };
    EXPECT_EQ(has("\"Left\" (Canvas/Panel/Left) overlaps text \"Right\""), 1);
    EXPECT_EQ(has("\"Too long for this panel\" (Canvas/Panel/Long) leaves its panel"), 1);
    EXPECT_EQ(has("\"Above the screen\" (Canvas/Off) leaves the screen"), 1);
    EXPECT_EQ(has("picture \"no_such_sprite\" (Canvas/Panel/Cell) is not in the sprite catalogue"), 1);
    EXPECT_EQ(has("button Canvas/Panel/Plain has no picture"), 1);
    EXPECT_EQ(has("\"Badge\" (Canvas/Badged) is covered by picture \"white\" (Canvas/Badge)"), 1);
    EXPECT_EQ(has("\"Shield\" (Canvas/Touching) runs into text \"Spitfire\""), 1);
    EXPECT_EQ(has("\"Price\" (Canvas/Page/Foot) is under picture \"white\" (Canvas/Bar)"), 1);
    EXPECT_EQ(has("row Canvas/List/Content/Last lies beyond what its list scrolls to"), 1);
    EXPECT_EQ(has("\"ON\" (Canvas/State) lies partly on picture \"white\" (Canvas/Knob)"), 1);
    EXPECT_EQ(faults.size(), 10u) << ::testing::PrintToString(faults);
}

struct HomeLayout : HomeFixture, ::testing::WithParamInterface<Vector2Int> {
    WindowSize size{GetParam()};
    void ReadAll(const std::vector<Screen<HomeFixture>>& screens) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(screen.name);
            BootHome(OpenEverything);
            if (std::getenv("STARLANE_SHOTS"))
                host.EnableDrawing();
            screen.open(*this);
            host.StepSeconds(1);
            Read(host, screen.name);
            // A supply offer set up for a screen is not the next one's.
            Static::itemNameSupplyInHome = ITEM_NAME::NONE_ITEM;
            Static::itemNameSupplyInHomeSale = 0;
        }
    }
};

TEST_P(HomeLayout, EveryHomeTab) {
    ReadAll({
        {"home", [](HomeFixture&) {}},
        {"home with a supply offer",
         [](HomeFixture&) {
             Static::itemNameSupplyInHome = ITEM_NAME::FREE_REVIVE;
             Static::itemNameSupplyInHomeSale = 60;
             SupplyKeeper::Instance().indexItemSupplySlect = 1;
         }},
        {"campaign map", Taps({"btnPlay"})},
        {"endless tab", Taps({"btnPlay", "btn_Endless"})},
        {"upgrade ships", Taps({"TabUpgrade"})},
        {"upgrade pilot training", Taps({"TabUpgrade", "btn_tab_upgrade_pilot"})},
        {"quests daily", Taps({"TabQuest"})},
        {"quests achievements", Taps({"TabQuest", "btnAchievements"})},
        {"loot boxes", Taps({"TabGacha"})},
        {"shop packs", Taps({"TabShop", "btn_tab_packshop"})},
        {"shop packs at the last row",
         [](HomeFixture& f) {
             Taps({"TabShop", "btn_tab_packshop"})(f);
             Input::QueueScroll(ScreenRectOf("ViewPacks").center(), -20);
             f.host.Step(2);
         }},
        {"shop supplies", Taps({"TabShop", "btn_tab_supplyshop"})},
        {"shop supply received",
         [](HomeFixture& f) {
             f.Keeper().AddGold(100000);
             f.Keeper().AddCrystal(1000);
             Taps({"TabShop", "btn_tab_supplyshop", "ItemSupply", "btnBuy"})(f);
         }},
        {"shop supplies at the last row",
         [](HomeFixture& f) {
             Taps({"TabShop", "btn_tab_supplyshop"})(f);
             Input::QueueScroll(ScreenRectOf("ListViewSupply").center(), -10);
             f.host.Step(2);
         }},
    });
}

// The home screen and its popups in the second language, whose words run longer; the language is
// chosen as a player does it, and chosen back afterwards.
TEST_P(HomeLayout, TheHomeInVietnamese) {
    auto choose = [this](const char* language) {
        Taps({"btnSetting", "btnLanguage"})(*this);
        EXPECT_TRUE(testsupport::TapByName(host, language)) << language;
        host.StepSeconds(1);
        Taps({"btnDone"})(*this);
    };
    ReadAll({
        {"home in Vietnamese", [choose](HomeFixture&) { choose("Vietnamese"); }},
        {"profile in Vietnamese", Taps({"btnProfile"})},
        {"leaderboard in Vietnamese", Taps({"btnLeaderboard"})},
    });
    BootHome();
    choose("English");
}

TEST_P(HomeLayout, EveryHomePopup) {
    ReadAll({
        {"settings", Taps({"btnSetting"})},
        {"language", Taps({"btnSetting", "btnLanguage"})},
        {"gift code", Taps({"btnSetting", "btnGiftCode"})},
        {"credits", Taps({"btnSetting", "btnCredits"})},
        {"quit", [](HomeFixture& f) { f.BackKey(); }},
        {"leaderboard", Taps({"btnLeaderboard"})},
        {"profile", Taps({"btnProfile"})},
        {"cloud save", Taps({"btnSaveFb"})},
        {"news", Taps({"btnAnnounce"})},
        {"daily gift",
         [](HomeFixture& f) {
             CheckLiveTime::Instance()->isDailyGiftShowed = false;
             GameData::Instance()->questKeeper->isHasDailyGift = true;
             Static::indexShowPopupOnHome = 0;
             // The calendar waits while the upgrade tutorial is due.
             f.BootHome([](DataKeeper& keeper) { keeper.SetFirstTimeProgression("UNLOCK_UPGRADESHIP"); });
             EXPECT_TRUE(f.Active("PopupDailyGift(Clone)"));
         }},
        {"level confirmation", Taps({"btnPlay", "Level21"})},
        {"ship chooser", Taps({"btnPlay", "Level21", "btnSelectShip"})},
        // Last: a result popup stays over the home screen.
        {"loot box opening", Taps({"TabGacha", "btnOpen1Box"})},
        {"loot box result",
         [](HomeFixture& f) {
             Taps({"TabGacha", "btnOpen1Box"})(f);
             f.host.StepSeconds(4);
         }},
        {"loot box five results",
         [](HomeFixture& f) {
             f.Keeper().AddCrystal(50);
             Taps({"TabGacha", "btnOpen5Box"})(f);
             f.host.StepSeconds(6.5);
         }},
    });
}

// A new player's locked upgrade tab explains itself in a tooltip over the tab bar.
TEST_P(HomeLayout, ALockedTabsTooltip) {
    BootHome();
    if (std::getenv("STARLANE_SHOTS"))
        host.EnableDrawing();
    ASSERT_TRUE(testsupport::TapButton(host, "TabUpgrade"));
    host.StepSeconds(0.5);
    ASSERT_TRUE(Active("Tooltip(Clone)"));
    Read(host, "locked tab tooltip");
}

// A tab opened again through the tab bar shows what it showed the first time: the upgrade, quest and
// shop pages once came back blank on the second visit (their page left transparent, its buttons still
// working where nothing was drawn).
TEST_P(HomeLayout, EveryTabShowsOnItsSecondVisitWhatItShowedOnTheFirst) {
    // Every tab open and gold to spend, and nothing won yet: no achievement finishes on the first visit
    // (the quest tab would open on the achievements the next time).
    BootHome([](DataKeeper& keeper) {
        keeper.SetCurrentLevelUnlock(Static::maxLevel);
        keeper.AddGold(5000);
    });
    auto seen = [this] {
        host.StepSeconds(1);
        std::vector<std::string> graphics = testsupport::VisibleGraphics();
        // A tab's notification dot goes once what it points at has been seen.
        std::erase_if(graphics, [](const std::string& g) { return g.ends_with("/Dot"); });
        std::sort(graphics.begin(), graphics.end());
        return graphics;
    };
    auto visit = [this, &seen](const char* tab) {
        EXPECT_TRUE(testsupport::TapButton(host, tab)) << tab;
        return seen();
    };
    // What one view draws that the other does not.
    auto lacking = [](const std::vector<std::string>& want, const std::vector<std::string>& got) {
        std::vector<std::string> missing;
        std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
        return ::testing::PrintToString(missing);
    };
    const std::vector<std::string> home = seen();
    const std::string none = ::testing::PrintToString(std::vector<std::string>{});
    for (const char* tab : {"TabUpgrade", "TabQuest", "TabGacha", "TabShop"}) {
        SCOPED_TRACE(tab);
        const std::vector<std::string> first = visit(tab);
        EXPECT_GT(first.size(), home.size() / 2) << "the first visit draws the page";
        const std::vector<std::string> homeAgain = visit("TabPlay");
        EXPECT_EQ(lacking(home, homeAgain), none) << "the home tab on its next visit";
        const std::vector<std::string> second = visit(tab);
        EXPECT_EQ(lacking(first, second), none) << "drawn the first time, not the second";
        EXPECT_EQ(lacking(second, first), none) << "drawn the second time, not the first";
        visit("TabPlay");
    }
}

// A toast's background is its text's size with a margin around it, and a long message wraps so that
// both stay inside the screen (the longest once ran off both edges). Seen where a player meets them:
// the gift code popup with nothing typed, then with a code typed while offline.
TEST_P(HomeLayout, AToastFitsItsTextAndReadsWholeOnTheScreen) {
    BootHome(OpenEverything);
    Taps({"btnSetting", "btnGiftCode"})(*this);
    auto toastAfter = [this](const char* typed) {
        FindObjectOfType<GiftCodeController>()->inputField->setText(typed);
        EXPECT_TRUE(testsupport::TapButton(host, "BtnConfirm"));
        host.StepSeconds(0.5);
        return FindObjectOfType<ToastMessageController>();
    };
    auto rectOf = [](Component* widget) { return dynamic_cast<RectTransform*>(widget->transform()); };

    ToastMessageController* toast = toastAfter("");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->content->text(), GiftCodeController::kEmpty);
    const Vector2 size = rectOf(toast->bg.get())->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, toast->content->preferredWidth() + 220);
    EXPECT_FLOAT_EQ(size.y, toast->content->preferredHeight() + 120);

    Http::SetReachabilityOverride(false);
    toast = toastAfter("GOLD2020");
    Http::SetReachabilityOverride(std::nullopt);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->content->text(), GiftCodeController::kCannotConnect);
    const Vector2Int screen = Device::ScreenSize();
    const Rect bg = rectOf(toast->bg.get())->screenRect();
    EXPECT_GE(bg.x, -0.5f);
    EXPECT_LE(bg.x + bg.width, screen.x + 0.5f);
    const Rect text = toast->content->drawnRect();
    EXPECT_TRUE(text.x >= bg.x && text.x + text.width <= bg.x + bg.width) << "the text inside its background";
    const std::string shown = std::string("text \"") + GiftCodeController::kCannotConnect;
    for (const std::string& fault : testsupport::LayoutFaults())
        EXPECT_NE(fault.rfind(shown, 0), 0u) << fault;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HomeLayout, kSizes, SizeParam);

struct InGameLayout : InGameFixture, ::testing::WithParamInterface<Vector2Int> {
    WindowSize size{GetParam()};
};

TEST_P(InGameLayout, EveryInGamePopup) {
    const Screen<InGameFixture> screens[] = {
        {"in-game hud", [](InGameFixture& f) { f.host.StepSeconds(3); }},
        {"revive",
         [](InGameFixture& f) {
             f.Kill();
             f.host.StepUntil([&f] { return f.Shown(f.Navi().popupDieCountDown); }, 5);
         }},
        {"defeat",
         [](InGameFixture& f) {
             f.Kill();
             f.host.StepUntil([&f] { return f.Shown(f.Navi().popupDieCountDown); }, 5);
             f.Tap("btn_Surrender");
             f.host.StepSeconds(2);
         }},
        {"victory",
         [](InGameFixture& f) {
             f.Navi().ShowPopupVictory(true, true, false, {150, 200});
             EXPECT_TRUE(f.host.StepUntil([&f] { return f.Shown(f.Navi().popupVictory->g_buttons); }, 8));
         }},
        {"in-game level confirmation",
         [](InGameFixture& f) {
             f.Navi().ShowPopupVictory(true, true, false, {150, 200});
             f.host.StepUntil([&f] { return f.Shown(f.Navi().popupVictory->g_buttons); }, 8);
             f.Tap("btnNext");
         }},
        {"endless game over",
         [](InGameFixture& f) {
             f.Navi().ShowPopupLoseEndless(40, {300});
             f.host.StepSeconds(6);
         }},
        // Last: the pause holds the game's clock. Its switches show both ends of their run.
        {"pause with its switches on", [](InGameFixture& f) { f.Tap("btnPause"); }},
        {"pause with its switches off",
         [](InGameFixture& f) {
             f.Tap("btnPause");
             for (const char* toggle :
                  {"lbl_toggle_sound_switch", "lbl_toggle_music_switch", "lbl_toggle_control_switch"})
                 f.Tap(toggle);
         }},
    };
    OpenLevel(2, [](DataKeeper& keeper) {
        keeper.PlayLevel(1);
        keeper.UpdateLevelProgress(1, true, 3);
    });
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        testsupport::OpenLevel(host, 2);
        if (std::getenv("STARLANE_SHOTS"))
            host.EnableDrawing();
        ScriptedPilot::Fly();
        host.StepSeconds(1);
        testsupport::LiftPilot(host);
        screen.open(*this);
        host.StepSeconds(0.5);
        Read(host, screen.name);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, InGameLayout, kSizes, SizeParam);
