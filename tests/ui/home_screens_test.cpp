/*
 * Boots the game to its home scene and drives the tab bar, the counters, the shortcuts and what
 * happens on arrival, mostly by tapping objects by name. A test prepares the save through
 * BootHome, acts, runs some frames, and then compares three things that have to agree: the top of
 * the layer stack, the current tab, and the objects that are active. Several paths start from
 * static flags which the home screen reads in its own frame update, so frames must run between
 * setting a flag and checking its effect. Such flags outlive a scene.
 */
#include "ui/home_fixture.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "economy/LootBoxController.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/SupplyKeeper.h"
#include "economy/UIUpgradeController.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/QuestKeeper.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "support/FakeAdvertNetwork.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UIHomeController.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

#include <typeindex>
#include <vector>

using namespace engine;

namespace {
// Looked up on each call because every trip home builds a new navigator; a reference kept across
// BootHome would point to the old one.
UINavigatorController& Nav() {
    return *UINavigatorController::Instance();
}

// Gives the type of the layer on top. An empty stack, or a top entry whose layer is gone, gives
// the type of void, which matches no layer, so a comparison fails instead of reading through null.
std::type_index TopLayer() {
    auto& stack = LayerManager::instance()->refStack();
    return stack.empty() || !stack.back() ? std::type_index(typeid(void)) : stack.back()->_type;
}

TAB_TYPE CurTab() {
    return UIPlayerInfor::Instance()->curTab();
}

// Raises the unlocked progress to the last level, which opens all the tabs, without recording wins
// or stars for the levels before it.
void OpenEverything(DataKeeper& keeper) {
    keeper.SetCurrentLevelUnlock(Static::maxLevel);
}
} // namespace

TEST_F(HomeFixture, EachTabShowsItsLayerAndHeaderRowAndBecomesCurrent) {
    BootHome(OpenEverything);
    // What one tab must bring up: the value it makes current, the layer on top and the header row
    // it switches on.
    struct Case {
        const char* tab;
        TAB_TYPE type;
        std::type_index layer;
        const char* headerRow; // null: the plain header
    };
    // The play tab comes last because it is already selected on arrival, and tapping a selected
    // tab does nothing. Ending on it also sets up the check after the loop.
    const Case cases[] = {
        {"TabUpgrade", TAB_TYPE::TAB_UPGRADE, typeid(UIUpgradeController), nullptr},
        {"TabQuest", TAB_TYPE::TAB_QUEST, typeid(IQuestMNG), "g_tabs_quest"},
        {"TabGacha", TAB_TYPE::TAB_GACHA, typeid(LootBoxController), nullptr},
        {"TabShop", TAB_TYPE::TAB_SHOP, typeid(ShopCrystalSupplyController), "g_tab_shop"},
        {"TabPlay", TAB_TYPE::TAB_PLAY, typeid(UIHomeController), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Tap(c.tab));
        // The tap has run two frames; these fifteen let the change of layer finish before the
        // stack is read.
        host.Step(15);
        EXPECT_EQ(CurTab(), c.type);
        EXPECT_TRUE(TopLayer() == c.layer);
        // Each row must be active exactly when the case names it, so with a null all three must be
        // off. The null test stands first because a std::string cannot be built from null.
        for (const char* row : {"g_tabs_quest", "g_tab_shop", "g_tab_level_map"})
            EXPECT_EQ(Active(row), c.headerRow && std::string(row) == c.headerRow) << row;
        EXPECT_FALSE(Nav().listTabs[0]->gameObject()->GetComponent<ButtonPressed>()->notActive);
        // The selected tab is wide, does not react, and shows its label.
        Button* selected = Find(c.tab)->GetComponent<Button>();
        EXPECT_FALSE(selected->interactable);
        EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(selected->transform())->sizeDelta().x,
                        UINavigatorController::WIDTH_TAB_LARGE);
        EXPECT_TRUE(selected->transform()->GetChild(1)->gameObject()->activeSelf());
    }
    // Releasing the selected tab again does nothing: the home screen stays, and the tab too.
    UIHomeController* home = UIHomeController::GetInstance();
    ASSERT_TRUE(Tap("TabPlay"));
    EXPECT_EQ(UIHomeController::GetInstance(), home);
    EXPECT_EQ(CurTab(), TAB_TYPE::TAB_PLAY);
}

TEST_F(HomeFixture, ALockedTabShowsItsUnlockLevelForTwoSecondsAndDoesNotSwitch) {
    // Nothing is unlocked in the save: the new player has played level 1 but has not been recorded
    // as winning it.
    BootHome();
    struct Case {
        const char* tab;
        const char* text;
    };
    // The quest tab's text names the tab and its level as the others do.
    const Case cases[] = {{"TabShop", "Win level 5 to unlock Shop"},
                          {"TabUpgrade", "Win level 3 to unlock Upgrade"},
                          {"TabQuest", "Win level 11 to unlock Quests"},
                          {"TabGacha", "Win level 13 to unlock Loot boxes"}};
    // Each case ends with the tooltip hidden, so the next one cannot pass on a tooltip left over
    // from the tab before. A refused tap must also leave both the current tab and the top layer as
    // they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Tap(c.tab));
        Tooltip* tip = Nav().toolTip->GetComponent<Tooltip>();
        ASSERT_TRUE(tip->IsShowing());
        EXPECT_EQ(tip->TextContent()->text(), c.text);
        EXPECT_GT(tip->transform()->position().y, Find(c.tab)->transform()->position().y) << "above its tab";
        EXPECT_EQ(CurTab(), TAB_TYPE::TAB_PLAY);
        EXPECT_TRUE(TopLayer() == typeid(UIHomeController));
        // The two waits lie on either side of the two seconds: still visible after about 1.8, gone
        // after about 2.1.
        host.StepSeconds(1.8);
        EXPECT_TRUE(tip->IsShowing());
        host.StepSeconds(0.3);
        EXPECT_FALSE(tip->IsShowing());
    }
    // The play tab is never locked.
    EXPECT_FALSE(Find("TabPlay")->GetComponent<ButtonPressed>()->notActive);
    // Pilot training has no text of its own here, so the result is empty, even with null as the
    // second argument.
    EXPECT_EQ(
        UINavigatorController::GetToolTipContentProgression(UNLOCK_PROGRESS::UNLOCK_PILOT_TRAINING, nullptr),
        "");
}

TEST_F(HomeFixture, AFreeBoxPushOpensTheGachaTabOncePerScene) {
    BootHome(OpenEverything);
    // Set once the home scene is already running, so it is the frame update that has to notice it,
    // not the arrival.
    Static::isFreeClassicSupplyBoxFromNoti = true;
    host.Step(15);
    EXPECT_EQ(CurTab(), TAB_TYPE::TAB_GACHA);
    EXPECT_TRUE(TopLayer() == typeid(LootBoxController));
    // The flag is deliberately left set while the player goes back to the play tab. If the push
    // were acted on again, the gacha tab would take over within these frames.
    ASSERT_TRUE(Tap("TabPlay"));
    host.Step(15);
    EXPECT_EQ(CurTab(), TAB_TYPE::TAB_PLAY) << "the flag still set opens it no second time";
    // Static state has to be put back by hand, or the next home scene would open the gacha tab.
    Static::isFreeClassicSupplyBoxFromNoti = false;
}

TEST_F(HomeFixture, CountersCountUpInFiveStepsAndADecreaseIsRecorded) {
    // The difference is added, so gold is exactly 1000 whatever the new save held, and the steps
    // below come out as round numbers.
    BootHome([](DataKeeper& keeper) { keeper.AddGold(1000 - keeper.Gold()); });
    Text* gold = Nav().lb_gold.get();
    EXPECT_EQ(gold->text(), "1,000");
    // What the counter shows frame by frame for a while, each new value once.
    auto shown = [&](double seconds) {
        // The text is read before each frame is run, so the first entry is what the counter shows
        // straight after the grant. Repeats are dropped, which leaves the sequence of values
        // without tying the test to how many frames each one lasts.
        std::vector<std::string> values;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (values.empty() || values.back() != gold->text())
                values.push_back(gold->text());
            host.Step();
        }
        return values;
    };
    // Grants go through the player object, not straight to the save as in the setup, because this
    // is the path that tells the counter to move.
    auto grant = [](int amount) { UIPlayerInfor::Instance()->AddGold(static_cast<float>(amount), true); };

    // 100 in five steps is 20 a step, and the first step is already visible at once, so the old
    // 1,000 is not in the list.
    grant(100);
    EXPECT_EQ(shown(0.5), (std::vector<std::string>{"1,020", "1,040", "1,060", "1,080", "1,100"}));
    // 20 in five steps would be 4 a step, under the limit of 5, so no counting takes place.
    grant(20);
    EXPECT_EQ(gold->text(), "1,120") << "a share below 5 a step is shown at once";

    // 1120 down to 600, then up to 1100: the count starts from what was shown, 600.
    grant(-520);
    EXPECT_EQ(gold->text(), "600");
    grant(500);
    EXPECT_EQ(shown(0.5), (std::vector<std::string>{"700", "800", "900", "1,000", "1,100"}));
    // The marker of a running count must be down again once the last value is reached.
    EXPECT_FALSE(Nav().isUpdateGold);
}

TEST_F(HomeFixture, ComingBackForTheLevelMapShowsItWithThePlayTabAndItsHeader) {
    // The request for the map is stored before the scene is entered, so the new home scene finds
    // it on arrival and opens the map instead of the home layer.
    BootHome({}, true);
    EXPECT_TRUE(TopLayer() == typeid(TabPlayMode));
    EXPECT_EQ(CurTab(), TAB_TYPE::TAB_PLAY);
    EXPECT_FALSE(Find("TabPlay")->GetComponent<Button>()->interactable) << "the play tab selected";
    EXPECT_TRUE(Active("g_tab_level_map"));
    EXPECT_TRUE(Active("btnBack"));
    EXPECT_FALSE(Active("Avatar"));
    // Were the request left standing, a later ordinary trip home would end on the map too.
    EXPECT_FALSE(UIPlayerInfor::Instance()->IsAtlevelMap()) << "read once, then cleared";
    EXPECT_EQ(UIPlayerInfor::Instance()->CurModePlay(), MODE_PLAY::CAMPAIGN);

    // Its back button returns home, the play tab staying current.
    ASSERT_TRUE(Tap("btnBack"));
    host.Step(15);
    EXPECT_TRUE(TopLayer() == typeid(UIHomeController));
    EXPECT_EQ(UIPlayerInfor::Instance()->CurModePlay(), MODE_PLAY::HOME);
    EXPECT_TRUE(Active("Avatar"));
    EXPECT_FALSE(Active("g_tab_level_map"));
}

TEST_F(HomeFixture, TheSupplyShortcutShowsThePickedItemWithItsDiscount) {
    BootHome(OpenEverything);
    // The scripted network takes the place of the real one after start-up. Whether a video is
    // ready is then set by hand for each case.
    FakeAdvertNetwork& adverts = FakeAdvertNetwork::Install();
    adverts.videoFill = false;
    auto* home = UIHomeController::GetInstance();
    Text* sale = home->imgSupplyShopInHome->transform()->GetChild(0)->GetComponent<Text>();
    // The offer as the supply shop would leave it (item, slot, discount), whether a video is
    // ready, and what the shortcut must then show.
    struct Case {
        ITEM_NAME item;
        int slot;
        int discount;
        bool videoReady;
        bool shown;
        const char* text;
    };
    // A discount of 40 reads "-40%", while 0 leaves the label empty. Slot 5 is paid with a video,
    // so the same offer is hidden without one and appears in the next case when one is ready. With
    // no item there is nothing to show.
    const Case cases[] = {
        {ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 2, 40, false, true, "-40%"},
        {ITEM_NAME::GOLD_BOOST, 1, 0, false, true, ""},
        // The video slot waits, frame after frame, for a video to be ready.
        {ITEM_NAME::SHIELD_BOOST, 5, 0, false, false, ""},
        {ITEM_NAME::SHIELD_BOOST, 5, 0, true, true, ""},
        {ITEM_NAME::NONE_ITEM, 1, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.item));
        // The three values are written where the home screen looks for them, and the frames below
        // let it pick them up. No event is sent.
        Static::itemNameSupplyInHome = c.item;
        Static::itemNameSupplyInHomeSale = c.discount;
        SupplyKeeper::Instance().indexItemSupplySlect = c.slot;
        adverts.SetVideoReady(c.videoReady);
        host.Step(2);
        EXPECT_EQ(home->buttonSupply->activeSelf(), c.shown);
        // A hidden shortcut may still hold the text and mark of the case before, so neither is
        // checked.
        if (!c.shown)
            continue;
        EXPECT_EQ(sale->text(), c.text);
        EXPECT_EQ(home->buttonSupply->transform()->GetChild(1)->gameObject()->activeSelf(), c.slot == 5)
            << "the video mark";
    }
    adverts.SetVideoReady(false);

    // The shortcut opens the shop tab, which is told to offer that slot.
    Static::itemNameSupplyInHome = ITEM_NAME::GOLD_BOOST;
    // The slot is still 1 from the last case, which fits this item. The frames let the button
    // reappear, since that case had hidden it and it could not be tapped otherwise.
    host.Step(2);
    ASSERT_TRUE(Tap("buttonSupply"));
    // The shortcut raises this flag to hand the offer over, and the shop lowers it on taking it,
    // so false after the tap means the offer arrived.
    EXPECT_FALSE(Static::supplyShopInHomeclicked) << "the shop took the offer";
    EXPECT_EQ(ShopCrystalSupplyController::TabId, 1) << "and shows its supply sub-tab";
    EXPECT_EQ(CurTab(), TAB_TYPE::TAB_SHOP);
}

TEST_F(HomeFixture, ALockedEndlessButtonOnlyTellsItsUnlockLevel) {
    BootHome();
    auto* home = UIHomeController::GetInstance();
    // The button is not interactable, yet a tap on it must still be noticed, because that is what
    // brings up the explanation.
    EXPECT_FALSE(home->btnEndless->interactable);
    EXPECT_TRUE(home->img_lock_endless->gameObject()->activeSelf());
    ASSERT_TRUE(Tap("btnEndless"));
    EXPECT_EQ(UIPlayerInfor::Instance()->CurModePlay(), MODE_PLAY::HOME) << "no level map";
    ASSERT_TRUE(home->toolTip->IsShowing());
    EXPECT_EQ(home->toolTip->TextContent()->text(), "Win level 17 to unlock Endless");
    // Just past the two seconds for which the text stays up.
    host.StepSeconds(2.1);
    EXPECT_FALSE(home->toolTip->IsShowing());
    // The campaign button opens the level map on the campaign.
    ASSERT_TRUE(Tap("btnPlay"));
    host.Step(15);
    EXPECT_TRUE(TopLayer() == typeid(TabPlayMode));
    EXPECT_EQ(UIPlayerInfor::Instance()->CurModePlay(), MODE_PLAY::CAMPAIGN);
    EXPECT_TRUE(Active("tab_Campaign"));
}

TEST_F(HomeFixture, TheArrivalStepOffersTheDaysGiftHalfASecondInOrEndsAtOnce) {
    // Both runs share one booted game: the second BootHome goes home again from there, so the
    // arrival step runs afresh in each.
    for (bool gift : {true, false}) {
        SCOPED_TRACE(gift);
        // The setup runs after the start-up and before the last trip home. It has to clear the
        // shown mark, since BootHome sets it on first start to keep the gift out of the other
        // tests. The second and a half that BootHome waits covers the half second before the
        // offer.
        BootHome([gift](DataKeeper&) {
            CheckLiveTime::Instance()->isDailyGiftShowed = false;
            GameData::Instance()->questKeeper->isHasDailyGift = gift;
        });
        // The mark is set in both runs, so a day without a gift is settled as well and is not
        // looked at again on the next arrival.
        EXPECT_TRUE(CheckLiveTime::Instance()->isDailyGiftShowed);
        // With a gift the sequence of arrival popups is still at its first step, waiting for the
        // popup to close; without one it has already moved on to 1.
        EXPECT_EQ(Static::indexShowPopupOnHome, gift ? 0 : 1);
        // Compares two truth values, so it fails both when the gift is missing and when it appears
        // without being due.
        EXPECT_EQ(TopLayer() == typeid(PopupDailyGift), gift);
    }
}
