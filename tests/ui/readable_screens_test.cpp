// What a newcomer reads on the home screens: goods named on their cells, figures named, selected tabs
// bright, empty lists explained and the level confirmation's numbers labelled.
#include "ui/home_fixture.h"

#include "core/EventDispatcher.h"
#include "core/ItemName.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "economy/ItemReward.h"
#include "economy/LootBoxController.h"
#include "economy/PopupConfirmBought.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "progression/buffs/BuffController.h"
#include "progression/dailygift/ItemGift.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/QuestKeeper.h"
#include "progression/training/ItemPilotTraining.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "ui/popups/ItemBooster.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/net/Http.h"
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Boots the home screen, taps through it by object name and reads what the widgets then show:
// text, tint, active state, sprite or drawn pixels. A callback passed to BootHome seeds the
// player's progress; later boots without a callback rely on that progress still being there and
// serve to start again from a fresh home screen. Taps are mostly followed by stepping the host, so
// that popups and tabs have time to settle before they are read. Language, reachability, the
// leaderboard lists and the daily gift flags live in statics or singletons, so their order against
// BootHome matters. The two small helpers here supply the won levels and find the level popup.
void OpenLevels(DataKeeper& keeper, int won) {
    keeper.SetCurrentLevelUnlock(won);
    // Each level is played and then won with three stars. After OpenLevels(keeper, 20) the tests
    // can tap Level21, the first level not yet won.
    for (int level = 1; level <= won; ++level) {
        keeper.PlayLevel(level);
        keeper.UpdateLevelProgress(level, true, 3);
    }
    // Marks the upgrade tutorial as already met. While it is due, the daily gift calendar waits
    // and would not open on the home screen.
    keeper.SetFirstTimeProgression("UNLOCK_UPGRADESHIP");
}

// Looks the popup up afresh on each call, so no pointer is kept across a reboot of the home
// screen. It returns null while the popup is not open; check that before using the result.
PopupLevelConfirm* LevelConfirm() {
    GameObject* popup = GameObject::Find("Popup_level_booster(Clone)");
    return popup ? popup->GetComponent<PopupLevelConfirm>() : nullptr;
}
} // namespace

TEST_F(HomeFixture, RewardCellsNameTheirGoodsInThePlayersLanguage) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 20); });
    // These three settings go between two boots: the first boot seeds the progress, and the second
    // finds a gift due and not yet shown, which brings the calendar up by itself.
    CheckLiveTime::Instance()->isDailyGiftShowed = false;
    GameData::Instance()->questKeeper->isHasDailyGift = true;
    Static::indexShowPopupOnHome = 0;
    BootHome();
    GameObject* calendar = Find("PopupDailyGift(Clone)");
    ASSERT_NE(calendar, nullptr);
    auto& days = calendar->GetComponent<PopupDailyGift>()->listDailyGift;
    struct Day {
        // Zero-based position in listDailyGift, so 10 is the eleventh entry.
        int index;
        const char* english;
        const char* vietnamese;
    };
    // The revive and the supply box once shared one grey disc; their names tell them apart too.
    const Day cases[] = {
        {0, "Gold", "Vàng"}, {10, "Free revive", "Hồi sinh miễn phí"}, {11, "Supply box", "Hộp tiếp tế"}};
    for (const Day& day : cases)
        EXPECT_EQ(days[static_cast<size_t>(day.index)]->lb_Name->text(), day.english) << day.index;
    // As the language popup does it.
    UILocalization::Instance()->SetLanguage(1);
    // Relabels the texts already on screen. The calendar stays open and the same cells are read
    // again, so the new names must arrive without reopening it.
    UILocalization::Instance()->GetSceneUIText();
    for (const Day& day : cases)
        EXPECT_EQ(days[static_cast<size_t>(day.index)]->lb_Name->text(), day.vietnamese) << day.index;
    // Back to English before going on: the language is held by a singleton, and the reward names
    // below are compared in English.
    UILocalization::Instance()->SetLanguage(0);
    UILocalization::Instance()->GetSceneUIText();
    ASSERT_TRUE(Tap("btnClose"));

    // The level confirmation's rewards: first-clear gold, the two-star pieces, the three-star crystals.
    UIPlayerInfor::Instance()->IsAtlevelMap(true);
    // With the map flag and the mode set before EnterHome, home opens on the campaign map and
    // Level21 can be tapped without going through btnPlay.
    UIPlayerInfor::Instance()->CurModePlay(MODE_PLAY::CAMPAIGN);
    EnterHome();
    ASSERT_TRUE(Tap("Level21"));
    ASSERT_NE(LevelConfirm(), nullptr);
    std::vector<std::string> names;
    for (Transform* cell : LevelConfirm()->listViewReward->transform()->children())
        names.push_back(cell->GetComponent<ItemReward>()->lb_name->text());
    // Comparing whole vectors checks order and count too, so an extra cell or a swapped pair
    // fails.
    EXPECT_EQ(names, (std::vector<std::string>{"Gold", "Spitfire pieces", "Crystals"}));
}

TEST_F(HomeFixture, TheHomeCardNamesItsFiguresAndALockedTabShowsNoDot) {
    BootHome();
    EXPECT_FALSE(Active("DeviceId")) << "the raw leaderboard id stays off the card";
    for (const char* caption : {"lb_campaign_levels", "lb_campaign_stars", "lb_endless_best"})
        EXPECT_TRUE(Active(caption)) << caption;
    // A new player's quest and loot-box tabs are locked; what they would announce cannot be reached.
    EventDispatcher::Instance()->PostEvent(EventID::HasFinishQuest, true);
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_FREE_SUPPLY_BOX, true);
    // Gives the posted events two frames to reach the tabs, so a dot that wrongly lights up has
    // time to show.
    host.Step(2);
    for (const char* tab : {"TabQuest", "TabGacha"}) {
        // The lock is asserted first, because a hidden dot on an open tab would prove nothing
        // about locked ones.
        ASSERT_TRUE(Find(tab)->GetComponent<ButtonPressed>()->notActive) << tab;
        EXPECT_FALSE(Find(tab)->transform()->GetChild(2)->gameObject()->activeSelf()) << tab;
    }
}

TEST_F(HomeFixture, TheSelectedSubTabIsTheBrightOne) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 40); });
    // The names in open are tapped in order from a fresh home screen; selected and other are then
    // compared as a pair.
    struct Case {
        std::vector<const char*> open;
        const char* selected;
        const char* other;
    };
    // The btnPlay case taps no sub-tab, so it covers the one selected by default; the others
    // choose theirs by a tap.
    const Case cases[] = {
        {{"btnLeaderboard", "BtnCountry"}, "BtnCountry", "BtnGlobal"},
        {{"btnPlay"}, "btn_Campaign", "btn_Endless"},
        {{"btnPlay", "btn_Endless"}, "btn_Endless", "btn_Campaign"},
        {{"TabShop", "btn_tab_supplyshop"}, "btn_tab_supplyshop", "btn_tab_packshop"},
        {{"TabQuest", "btnAchievements"}, "btnAchievements", "btnDailyQuest"},
        {{"TabUpgrade", "btn_tab_upgrade_pilot"}, "btn_tab_upgrade_pilot", "btn_tab_upgrade_ship"},
    };
    // Adds the red, green and blue of the state tint and leaves alpha out: white gives 3.0, a 0.8
    // grey 2.4.
    auto brightness = [](Button* tab) {
        Graphic* face = tab->GetComponent<Graphic>();
        return face->stateTint.r + face->stateTint.g + face->stateTint.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // A fresh boot for each case, so a sub-tab chosen in one is not still selected in the
        // next.
        BootHome();
        for (const char* name : c.open) {
            ASSERT_TRUE(testsupport::TapButton(host, name)) << name;
            host.StepSeconds(0.5);
        }
        Button *selected = testsupport::ButtonNamed(c.selected), *other = testsupport::ButtonNamed(c.other);
        ASSERT_TRUE(selected && other);
        // The selected tab takes no further taps. Its disabled state must still look brighter than
        // the tab that can be tapped.
        EXPECT_FALSE(selected->interactable);
        // The margin demands a visible difference: against a white tab at 3.0, a grey of 0.8 (2.4)
        // passes and one of 0.9 (2.7) does not.
        EXPECT_GT(brightness(selected), brightness(other) + 0.5f);
    }
}

TEST_F(HomeFixture, AnEmptyLeaderboardSaysWhyAndAnUnknownRankShowsADash) {
    BootHome();
    // Emptied after the boot and before the board opens, so the board builds its rows from empty
    // lists and from a rank with no value.
    LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.clear();
    LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__.clear();
    LeaderboardStatic::myRankGlobal.reset();
    ASSERT_TRUE(Tap("btnLeaderboard"));
    host.StepSeconds(0.5);
    EXPECT_TRUE(Active("EmptyList"));
    Text* rank = Find("MyRow")
                     ->GetComponent<ItemLeaderboard>()
                     ->rankObj->transform()
                     ->GetChild(1)
                     ->GetChild(0)
                     ->GetComponent<Text>();
    EXPECT_EQ(rank->text(), "-");
    ASSERT_TRUE(Tap("BtnCountry"));
    EXPECT_TRUE(Active("EmptyList")) << "the country list is empty too";
    // Closes the board before the cases below boot home again and open it anew.
    CreateLeaderboard::Instance().CloseBoard();

    // Why a list is empty, as the player can act on it: offline, a country not known yet, or no scores.
    struct Case {
        bool online;
        const char* tab;
        const char* says;
    };
    // The first two cases differ only in reachability, which shows that being offline is reported
    // ahead of an unknown country.
    const Case cases[] = {{false, "BtnCountry", "Connect to the internet"},
                          {true, "BtnCountry", "Your country is not known yet"},
                          {true, "BtnGlobal", "No scores yet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Set before the boot, so both the home screen and the board opened from it see the same
        // network state.
        engine::Http::SetReachabilityOverride(c.online);
        BootHome();
        ASSERT_TRUE(Tap("btnLeaderboard"));
        host.StepSeconds(0.5);
        ASSERT_TRUE(Tap(c.tab));
        // Looks for the phrase inside the text, so the message may say more around it. The full
        // text is printed on failure.
        EXPECT_NE(Find("EmptyList")->GetComponent<Text>()->text().find(c.says), std::string::npos)
            << Find("EmptyList")->GetComponent<Text>()->text();
    }
    // An empty optional lifts the override, which is static and would otherwise carry over into
    // later tests.
    engine::Http::SetReachabilityOverride(std::nullopt);
}

TEST_F(HomeFixture, TheLevelConfirmationLabelsItsNumbersAndNamesWhatItSells) {
    // Level 3's popup, the upgrade still locked: it opens once level 3 is won.
    BootHome(
        [](DataKeeper& keeper) {
            OpenLevels(keeper, 2);
            // Adding the negative of the current count brings the shields to zero, so tapping
            // Booster0 offers a purchase instead of using one in stock.
            keeper.AddBoosterShield(-keeper.BoosterShieldCount());
            // Gold to spend, so a lack of money does not get in the way of the purchase popup.
            keeper.AddGold(5000);
        },
        true);
    ASSERT_TRUE(Tap("Level3"));
    ASSERT_NE(LevelConfirm(), nullptr);
    for (const char* caption : {"lbl_power_require", "lbl_power_current", "lbl_your_stars"})
        EXPECT_TRUE(Active(caption)) << caption;
    ASSERT_TRUE(Tap("TooltipNotUpgrade"));
    Tooltip* tip = LevelConfirm()->tt.get();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TextContent()->text(), "Win level 3 to unlock Upgrade");
    // Buying a booster names it by its own record.
    host.StepSeconds(2.5); // the tooltip gone
    ASSERT_TRUE(Tap("Booster0"));
    ASSERT_TRUE(Active("PopupConfirmBought(Clone)"));
    EXPECT_EQ(PopupConfirmBought::GetInstance()->txt_name_item->text(), "Shield booster");
}

namespace {
// What a player tells pictures apart by: the shape, its colour and its letter.
std::string ReadableScreensLook(const std::string& sprite) {
    const SpriteShape& shape = SpriteCatalogue::Get(sprite);
    std::string points;
    for (Vector2 p : shape.points)
        points += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    // Two sprites share this key only when kind, colour, letter and the whole outline agree.
    // Points are written in order, so the same outline started from another corner counts as
    // different.
    return std::to_string(static_cast<int>(shape.kind)) + "|" + std::to_string(shape.color.r) +
           std::to_string(shape.color.g) + std::to_string(shape.color.b) + "|" + shape.glyph + "|" + points;
}
// A plain disc or box says nothing: an icon has a shape of its own or a letter.
bool SaysSomething(const std::string& sprite) {
    const SpriteShape& shape = SpriteCatalogue::Get(sprite);
    // A disc with a letter passes and so does a polygon without one; a disc without a letter
    // fails.
    return !shape.glyph.empty() || shape.kind == SpriteShape::Kind::Polygon;
}
} // namespace

TEST_F(HomeFixture, EveryIconOnTheseScreensHasASpriteOfItsOwn) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 20); });
    struct Screen {
        std::vector<const char*> open;
        // A function and not a ready map, because the icons exist to be read only once the taps in
        // open have brought the screen up.
        std::function<std::map<std::string, std::string>()> icons; // what it stands for -> sprite
    };
    const Screen screens[] = {
        {{"btnPlay", "Level21"},
         [] {
             // If the popup did not open, this map is returned empty and the emptiness check in
             // the loop below fails the test, with no null pointer followed.
             std::map<std::string, std::string> icons;
             if (!LevelConfirm())
                 return icons;
             for (ItemBooster* slot : LevelConfirm()->gameObject()->GetComponentsInChildren<ItemBooster>())
                 icons["booster " + std::to_string(static_cast<int>(slot->type))] =
                     slot->img_booster->sprite();
             return icons;
         }},
        {{"TabUpgrade", "btn_tab_upgrade_pilot"},
         [] {
             std::map<std::string, std::string> icons;
             // Cells of one pilot level are enough. The key is the training type, so cells of
             // further levels would overwrite each other's entries.
             for (ItemPilotTraining* cell : FindObjectsOfType<ItemPilotTraining>())
                 if (cell->levelPilot == 1)
                     icons["training " + std::to_string(static_cast<int>(cell->tranining_type))] =
                         cell->img_traning->sprite();
             return icons;
         }},
        {{"TabGacha"},
         [] {
             return std::map<std::string, std::string>{
                 {"best prize", LootBoxController::Instance()->imgEpicFocus->sprite()},
                 {"odds", Find("btnDetail")->GetComponent<Image>()->sprite()}};
         }},
        {{},
         [] {
             // The true argument includes inactive objects, so the bar is found even when it is
             // hidden.
             BuffController* bar = FindObjectOfType<BuffController>(true);
             return std::map<std::string, std::string>{
                 {"gold boost", bar->buffGoldBoost->GetComponent<Image>()->sprite()},
                 {"gold boost running", bar->spBuffGoldBoostActive}};
         }},
    };
    for (const Screen& screen : screens) {
        BootHome();
        for (const char* name : screen.open) {
            ASSERT_TRUE(testsupport::TapButton(host, name)) << name;
            host.StepSeconds(1);
        }
        std::map<std::string, std::string> icons = screen.icons();
        ASSERT_FALSE(icons.empty());
        // Starts empty for each screen: icons must differ from those beside them, while two
        // screens may share one.
        std::map<std::string, std::string> owners; // look -> what it stands for
        for (const auto& [meaning, sprite] : icons) {
            SCOPED_TRACE(meaning + ": " + sprite);
            ASSERT_TRUE(SpriteCatalogue::Has(sprite));
            EXPECT_TRUE(SaysSomething(sprite)) << "a plain disc or box";
            // emplace keeps an existing entry. On a repeated look fresh is false and at points to
            // the earlier icon, which lets the failure name both.
            auto [at, fresh] = owners.emplace(ReadableScreensLook(sprite), meaning);
            EXPECT_TRUE(fresh) << "looks like " << at->second;
        }
    }
    // The news shows a picture, not an empty frame.
    BootHome();
    ASSERT_TRUE(Tap("TabPlay"));
    host.StepSeconds(1);
    ASSERT_TRUE(Tap("btnAnnounce"));
    GameObject* picture = Find("img_path");
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->transform()->childCount(), 3);
}

TEST_F(HomeFixture, ALanguageSwitchThereAndBackKeepsEveryCaptionsLook) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 40); });
    // The tabs' layers made once, so their captions are in the scene too.
    for (const char* tab : {"TabUpgrade", "TabQuest", "TabGacha", "TabShop", "TabPlay", "btnPlay"}) {
        ASSERT_TRUE(testsupport::TapButton(host, tab)) << tab;
        host.StepSeconds(1);
    }
    // Keyed by the live Text objects, so home must not be booted again between this snapshot and
    // the comparison at the end.
    std::map<Text*, FontStyle> styles;
    // Hidden texts count too: the layers opened above are mostly out of sight by now, but a
    // language switch relabels them as well.
    for (Text* text : FindObjectsOfType<Text>(true))
        if (text->gameObject()->tag() == "Localize")
            styles[text] = text->fontStyle;
    ASSERT_FALSE(styles.empty());
    auto choose = [this](const char* language) {
        for (const char* name : {"btnSetting", "btnLanguage", language, "btnDone"}) {
            ASSERT_TRUE(testsupport::TapByName(host, name)) << name;
            host.StepSeconds(1);
        }
    };
    choose("Vietnamese");
    // Styles are compared only after the return, so the second language may use its own style as
    // long as English gets the first one back.
    choose("English");
    for (const auto& [text, style] : styles)
        EXPECT_EQ(static_cast<int>(text->fontStyle), static_cast<int>(style))
            << text->gameObject()->name() << " \"" << text->text() << "\"";
}

TEST_F(HomeFixture, WhileEndlessIsLockedTheChosenCampaignIsTheBrightMode) {
    BootHome();
    // Drawing is switched on before the taps and steps, so that there are rendered frames for the
    // screenshot to take.
    host.EnableDrawing();
    ASSERT_TRUE(Tap("btnPlay"));
    host.StepSeconds(1);
    auto shot = testsupport::TakeScreenshot(host, "locked_endless");
    ASSERT_TRUE(shot && shot->ok());
    // The mean brightness over the middle of each mode button, as the player sees it.
    auto brightness = [&shot](const char* name) {
        // The outer quarter at top and bottom and the outer eighth at each side are left out,
        // which keeps the edges from weighing in. A button at (100, 200) sized 80 by 40 is sampled
        // over x 110 to 169 and y 210 to 229, 1200 pixels.
        Rect r = RectTransform::Of(Find(name)->transform())->screenRect();
        long sum = 0, n = 0;
        for (int y = static_cast<int>(r.y + r.height / 4); y < r.y + r.height * 3 / 4; ++y)
            for (int x = static_cast<int>(r.x + r.width / 8); x < r.x + r.width * 7 / 8; ++x, ++n) {
                testsupport::Rgb c = shot->At(x, y);
                sum += c.r + c.g + c.b;
            }
        // An area with no pixels gives 0 instead of dividing by zero. If both buttons gave 0 the
        // comparison below would fail, not pass.
        return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
    };
    // A ratio, so it holds whatever the overall brightness: against 100 for the locked mode, the
    // chosen one needs more than 130.
    EXPECT_GT(brightness("btn_Campaign"), brightness("btn_Endless") * 1.3);
}

TEST_F(HomeFixture, AProfileBarFillsFromTheLeft) {
    // One step up from the start, so a single pip is expected to be lit.
    BootHome([](DataKeeper& keeper) { keeper.WealthLevelUp(0); });
    ASSERT_TRUE(Tap("btnProfile"));
    host.StepSeconds(0.5);
    Transform* pips = Find("TrainingWealth")->transform()->GetChild(1);
    // lit ends as the x of the last active pip in child order, leftmost as the smallest x of all
    // pips, lit or not. With pips at 10, 30 and 50 and only the one at 10 active, both are 10; if
    // only the one at 50 were active, lit would be 50 and the test would fail.
    float lit = 0, leftmost = 1e9f;
    for (Transform* pip : pips->children()) {
        float x = RectTransform::Of(pip)->screenRect().x;
        leftmost = std::min(leftmost, x);
        if (pip->gameObject()->activeSelf())
            lit = x;
    }
    EXPECT_EQ(lit, leftmost) << "level 1 lights the first pip on the left";
}
