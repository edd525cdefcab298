/*
 * Tests the daily gift calendar as a player meets it: the home scene boots, the popup appears
 * after a short wait, and a tap claims the gift. Claiming pays the reward, moves the calendar to
 * the next day and ends the login quest, so the tests check the popup, the keeper and the quest
 * store together. Days count from 0 in the code, which makes 14 the last of the 15 cells.
 */
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "progression/dailygift/ItemGift.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/QuestKeeper.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

#include <set>

struct DailyGift : HomeFixture {
    // Clears the flag that the calendar was already shown, then boots home and steps 0.6 s so that
    // the popup has time to open. Returns null when no popup appeared, so callers check before
    // using it.
    PopupDailyGift* ArriveHome() {
        CheckLiveTime::Instance()->isDailyGiftShowed = false;
        BootHome();
        host.StepSeconds(0.6);
        GameObject* popup = Find("PopupDailyGift(Clone)");
        return popup ? popup->GetComponent<PopupDailyGift>() : nullptr;
    }
    using GameObject = engine::GameObject;
};

TEST_F(DailyGift, TheHomeArrivalOffersItAndATakenGiftEndsTheDaysQuest) {
    BootHome();
    PopupDailyGift* popup = ArriveHome();
    ASSERT_NE(popup, nullptr);
    // The index stays at 0 while the calendar is open and moves to 1 with the claim.
    EXPECT_EQ(Static::indexShowPopupOnHome, 0);
    ASSERT_EQ(popup->listDailyGift.size(), 15u);
    EXPECT_EQ(popup->listDailyGift[0]->img_Item->sprite(), "gift_cell_claimable");
    EXPECT_EQ(popup->listDailyGift[1]->img_Item->sprite(), "gift_cell");
    EXPECT_EQ(popup->listDailyGift[1]->lb_Sum->text(), "x2") << "a boost reads with its x";
    int gold = Keeper().Gold();
    ASSERT_TRUE(Tap("btnClaim"));
    EXPECT_EQ(Keeper().Gold(), gold + 1000);
    EXPECT_EQ(Static::indexShowPopupOnHome, 1);
    QuestKeeper& store = *GameData::Instance()->questKeeper;
    // The claim completes the login quest, and the store then no longer returns it.
    EXPECT_EQ(store.GetQuest("LOGIN"), nullptr);
    EXPECT_FALSE(store.isHasDailyGift);
    EXPECT_EQ(popup->listDailyGift[0]->img_Cover->gameObject()->activeSelf(), true) << "day 1 taken";
    EXPECT_TRUE(popup->btnClaim->interactable) << "the next day shows claimable behind the gift view";
    EXPECT_EQ(popup->listDailyGift[1]->img_Item->sprite(), "gift_cell_claimable");
    // The back key with the gift view open closes the view and the calendar.
    ASSERT_TRUE(Active("PopupOpenDailyGift"));
    // One press has to close both layers; the two frames that follow let the closing take effect.
    BackKey();
    host.Step(2);
    EXPECT_FALSE(Active("PopupDailyGift(Clone)"));
    // Not offered again until the next daily set.
    BootHome();
    // This boot does not go through ArriveHome, so the shown flag is not cleared. The same 0.6 s
    // pass as there, time enough for the popup to have opened if it were offered.
    host.StepSeconds(0.6);
    EXPECT_FALSE(Active("PopupDailyGift(Clone)"));
}

TEST_F(DailyGift, AfterTheLastDayTheCalendarStartsAgain) {
    // The progress is set during a first boot, and ArriveHome boots again without setting it. That
    // the popup still opens on day 14 shows the value carries over.
    BootHome([](DataKeeper& keeper) { keeper.trackingData->dailyGiftProgress.curDay = 14; });
    PopupDailyGift* popup = ArriveHome();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->curDay, 14);
    ASSERT_TRUE(Tap("btnClaim"));
    // Claiming moves the day from 14 to 15, one past the last cell, which wraps to 0 and makes the
    // first cell claimable again.
    EXPECT_EQ(popup->curDay, 0) << "15 reads back as 0";
    EXPECT_TRUE(popup->hasClaim);
    EXPECT_EQ(popup->listDailyGift[0]->img_Item->sprite(), "gift_cell_claimable");
    EXPECT_FALSE(popup->listDailyGift[14]->img_Cover->gameObject()->activeSelf())
        << "every other day to come";
}

TEST_F(DailyGift, APieceDayDrawsFromTheRareListOrOnTheLastDayTheEpicOne) {
    BootHome();
    LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    // The configuration is one shared instance, so both lists are copied here and put back at the
    // end; otherwise later tests would draw from the shortened ones.
    auto rare = boxes.inventLootBox.listRareReward;
    auto epic = boxes.inventLootBox.listEpic;
    // CRYO_PIECES stands at entry 0 of both lists, a place the draw skips, so its appearance among
    // the results would give a wrong range away.
    boxes.inventLootBox.listRareReward = {UIReward(ITEM_NAME::CRYO_PIECES, 1),
                                          UIReward(ITEM_NAME::SPITFIRE_PIECES, 1),
                                          UIReward(ITEM_NAME::REDTAIL_PIECES, 1)};
    boxes.inventLootBox.listEpic = {UIReward(ITEM_NAME::CRYO_PIECES, 1),
                                    UIReward(ITEM_NAME::CORVUS_PIECES, 1)};
    PopupDailyGift* popup = ArriveHome();
    ASSERT_NE(popup, nullptr);
    std::set<ITEM_NAME> drawn;
    // Any day before the last draws from the rare list; 3 stands for those.
    popup->curDay = 3;
    // With two even chances, the odds that 40 draws miss one of them are 2 / 2^40, so the exact
    // set can be expected.
    for (int i = 0; i < 40; ++i)
        drawn.insert(popup->GenRandomPeice());
    EXPECT_EQ(drawn, (std::set<ITEM_NAME>{ITEM_NAME::SPITFIRE_PIECES, ITEM_NAME::REDTAIL_PIECES}))
        << "entry 0 never";
    popup->curDay = 14;
    // Two entries with the first left out leave a single candidate, so one draw is enough.
    EXPECT_EQ(popup->GenRandomPeice(), ITEM_NAME::CORVUS_PIECES);
    // An empty list and a list of one both leave nothing to draw once entry 0 is skipped, and the
    // result falls back to VALIANT_PIECES.
    for (auto shortList :
         {std::vector<UIReward>{}, std::vector<UIReward>{UIReward(ITEM_NAME::CRYO_PIECES, 1)}}) {
        boxes.inventLootBox.listEpic = shortList;
        EXPECT_EQ(popup->GenRandomPeice(), ITEM_NAME::VALIANT_PIECES);
    }
    boxes.inventLootBox.listRareReward = rare;
    boxes.inventLootBox.listEpic = epic;
}
