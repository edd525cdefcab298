// What a newcomer reads on the home screens: goods named on their cells, figures named, selected tabs
// bright, empty lists explained and the level confirmation's numbers labelled.
#include "ui/home_fixture.h"

#include "core/EventDispatcher.h"
#include "core/ItemName.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "economy/ItemReward.h"
#include "economy/PopupConfirmBought.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "progression/dailygift/ItemGift.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/QuestKeeper.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
void OpenLevels(DataKeeper& keeper, int won) {
    keeper.SetCurrentLevelUnlock(won);
    for (int level = 1; level <= won; ++level) {
        keeper.PlayLevel(level);
        keeper.UpdateLevelProgress(level, true, 3);
    }
    keeper.SetFirstTimeProgression("UNLOCK_UPGRADESHIP");
}

PopupLevelConfirm* LevelConfirm() {
    GameObject* popup = GameObject::Find("Popup_level_booster(Clone)");
    return popup ? popup->GetComponent<PopupLevelConfirm>() : nullptr;
}
} // namespace

TEST_F(HomeFixture, RewardCellsNameTheirGoodsInThePlayersLanguage) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 20); });
    CheckLiveTime::Instance()->isDailyGiftShowed = false;
    GameData::Instance()->questKeeper->isHasDailyGift = true;
    Static::indexShowPopupOnHome = 0;
    BootHome();
    GameObject* calendar = Find("PopupDailyGift(Clone)");
    ASSERT_NE(calendar, nullptr);
    auto& days = calendar->GetComponent<PopupDailyGift>()->listDailyGift;
    struct Day {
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
    UILocalization::Instance()->GetSceneUIText();
    for (const Day& day : cases)
        EXPECT_EQ(days[static_cast<size_t>(day.index)]->lb_Name->text(), day.vietnamese) << day.index;
    UILocalization::Instance()->SetLanguage(0);
    UILocalization::Instance()->GetSceneUIText();
    ASSERT_TRUE(Tap("btnClose"));

    // The level confirmation's rewards: first-clear gold, the two-star pieces, the three-star crystals.
    UIPlayerInfor::Instance()->IsAtlevelMap(true);
    UIPlayerInfor::Instance()->CurModePlay(MODE_PLAY::CAMPAIGN);
    EnterHome();
    ASSERT_TRUE(Tap("Level21"));
    ASSERT_NE(LevelConfirm(), nullptr);
    std::vector<std::string> names;
    for (Transform* cell : LevelConfirm()->listViewReward->transform()->children())
        names.push_back(cell->GetComponent<ItemReward>()->lb_name->text());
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
    host.Step(2);
    for (const char* tab : {"TabQuest", "TabGacha"}) {
        ASSERT_TRUE(Find(tab)->GetComponent<ButtonPressed>()->notActive) << tab;
        EXPECT_FALSE(Find(tab)->transform()->GetChild(2)->gameObject()->activeSelf()) << tab;
    }
}

TEST_F(HomeFixture, TheSelectedSubTabIsTheBrightOne) {
    BootHome([](DataKeeper& keeper) { OpenLevels(keeper, 40); });
    struct Case {
        std::vector<const char*> open;
        const char* selected;
        const char* other;
    };
    const Case cases[] = {
        {{"btnLeaderboard", "BtnCountry"}, "BtnCountry", "BtnGlobal"},
        {{"btnPlay"}, "btn_Campaign", "btn_Endless"},
        {{"btnPlay", "btn_Endless"}, "btn_Endless", "btn_Campaign"},
        {{"TabShop", "btn_tab_supplyshop"}, "btn_tab_supplyshop", "btn_tab_packshop"},
        {{"TabQuest", "btnAchievements"}, "btnAchievements", "btnDailyQuest"},
        {{"TabUpgrade", "btn_tab_upgrade_pilot"}, "btn_tab_upgrade_pilot", "btn_tab_upgrade_ship"},
    };
    auto brightness = [](Button* tab) {
        Graphic* face = tab->GetComponent<Graphic>();
        return face->stateTint.r + face->stateTint.g + face->stateTint.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        BootHome();
        for (const char* name : c.open) {
            ASSERT_TRUE(testsupport::TapButton(host, name)) << name;
            host.StepSeconds(0.5);
        }
        Button *selected = testsupport::ButtonNamed(c.selected), *other = testsupport::ButtonNamed(c.other);
        ASSERT_TRUE(selected && other);
        EXPECT_FALSE(selected->interactable);
        EXPECT_GT(brightness(selected), brightness(other) + 0.5f);
    }
}

TEST_F(HomeFixture, AnEmptyLeaderboardSaysWhyAndAnUnknownRankShowsADash) {
    BootHome();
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
    CreateLeaderboard::Instance().CloseBoard();
}

TEST_F(HomeFixture, TheLevelConfirmationLabelsItsNumbersAndNamesWhatItSells) {
    // Level 3's popup, the upgrade still locked: it opens once level 3 is won.
    BootHome(
        [](DataKeeper& keeper) {
            OpenLevels(keeper, 2);
            keeper.AddBoosterShield(-keeper.BoosterShieldCount());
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
    // Buying a booster names the good, not the message a level shows once it is in use.
    host.StepSeconds(2.5); // the tooltip gone
    ASSERT_TRUE(Tap("Booster0"));
    ASSERT_TRUE(Active("PopupConfirmBought(Clone)"));
    EXPECT_EQ(PopupConfirmBought::GetInstance()->txt_name_item->text(), "Shield booster");
}
