/*
 * Checks the loot box screen from the draw of rewards to the popups that show them. A selected
 * page decides what GenItemLootBox draws into listRewardBox, an open charges free boxes or
 * crystals, and a result popup then reveals the rewards cell by cell. Draws are made repeatable by
 * seeding the random generator, and balances are set exactly before an open. Several tests
 * overwrite the reward lists in the shared configuration, which the fixture reads again at
 * tear-down. Timed checks depend on how many seconds the host has been stepped, so the waits must
 * keep their order.
 */
#include "economy/economy_home.h"
#include "support/FakeAdvertNetwork.h"

#include "data/config/UIConfig.h"
#include "economy/BoxRewardCell.h"
#include "economy/LootBoxController.h"
#include "economy/PopupNotEnought.h"
#include "economy/PopupOpen5Box.h"
#include "economy/PopupOpenBox.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/loop/Random.h"
#include "engine/loop/WallClock.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::GameObject;

namespace {
int Epics(const std::vector<UIReward>& rewards) {
    return static_cast<int>(std::count_if(rewards.begin(), rewards.end(),
                                          [](const UIReward& r) { return r.itemType == ITEM_TYPE::EPIC; }));
}
// Compares item and amount but not rarity, so the caller has to pass the list that belongs to the
// reward's rarity.
bool InList(const std::vector<UIReward>& rows, const UIReward& reward) {
    return std::any_of(rows.begin(), rows.end(), [&](const UIReward& row) {
        return row.itemReward == reward.itemReward && row.sumReward == reward.sumReward;
    });
}
// Returns the shared configuration itself, so a list changed through it is what the screen draws
// from next.
LootBoxConfig& Boxes() {
    return UIConfig::Instance().GetLootBoxConfig();
}
} // namespace

struct LootBoxes : EconomyHome {
    // Reads the configuration again to undo changed reward lists, which would otherwise reach the
    // next test through the shared instance.
    void TearDown() override {
        UIConfig::Instance().Init();
        EconomyHome::TearDown();
    }
    // The setup runs last in the boot, after the levels and tutorials are set, so it can override
    // them. It is done before the tab opens, so the screen starts with those balances.
    LootBoxController* Open(const std::function<void(DataKeeper&)>& setup = {}) {
        Boot(setup);
        return OpenTab<LootBoxController>(TAB_TYPE::TAB_GACHA);
    }
    // Rewards of gold only, so that a test sees the crystals an open costs.
    static void GoldOnlyLists() {
        for (auto* list : {&Boxes().inventLootBox.listCommondReward, &Boxes().inventLootBox.listRareReward,
                           &Boxes().inventLootBox.listEpic})
            *list = {UIReward(ITEM_NAME::GOLD_SMALL_AMOUNT, 100),
                     UIReward(ITEM_NAME::GOLD_SMALL_AMOUNT, 500)};
    }
    // The keeper takes a difference, so the current number is subtracted to reach exactly the
    // wanted one: 2 wanted with 5 held adds -3.
    static void FreeBoxes(DataKeeper& keeper, int boxes) {
        keeper.AddFreeSupplyBox(boxes - keeper.GetNumberSupplyBox());
    }
};

TEST_F(LootBoxes, AnOpenNeverHoldsMoreThanTwoEpicRewards) {
    LootBoxController* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(MissingSprites(screen->gameObject()).empty()) << MissingSprites(screen->gameObject()).front();
    int twoEpicOpens = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // A fixed seed per round gives the same draws in every run, and a failure can be repeated
        // from the printed seed.
        engine::Random::InitState(seed);
        screen->GenItemLootBox(1);
        // A box holds three rewards, so one gives 3 and five give 15. The exact sizes also show
        // that a draw replaces the list and does not add to it.
        ASSERT_EQ(screen->listRewardBox.size(), 3u);
        EXPECT_LE(Epics(screen->listRewardBox), 2) << seed;
        screen->GenItemLootBox(5);
        ASSERT_EQ(screen->listRewardBox.size(), 15u);
        // The cap belongs to the whole open and not to each box: 15 rewards still hold at most two
        // EPIC ones.
        EXPECT_LE(Epics(screen->listRewardBox), 2) << seed;
        twoEpicOpens += Epics(screen->listRewardBox) == 2;
        for (const UIReward& reward : screen->listRewardBox)
            EXPECT_TRUE(InList(reward.itemType == ITEM_TYPE::EPIC   ? Boxes().GetLootBoxEpic()
                               : reward.itemType == ITEM_TYPE::RARE ? Boxes().GetLootBoxRare()
                                                                    : Boxes().GetLootBoxCommon(),
                               reward))
                << "the classic page draws from the lists";
    }
    // Guards the checks above, which would also pass if EPIC rewards hardly came up. More than 100
    // of the 300 five-box opens must hold exactly two.
    EXPECT_GT(twoEpicOpens, 100) << "most five-box opens reach the cap";
}

TEST_F(LootBoxes, ShipPagesGiveTheirPiecesAndPieceRowsAPieceOfSomeShip) {
    LootBoxController* screen = Open();
    struct Page {
        BOX_TYPE box;
        ITEM_TYPE rarity;
        ITEM_NAME piece;
    };
    // Pairs a ship's page with the rarity at which its pieces turn up. On that page a reward of
    // this rarity must be one piece of that ship.
    for (const Page& page :
         std::vector<Page>{{BOX_TYPE::VALIANT_BOX, ITEM_TYPE::RARE, ITEM_NAME::VALIANT_PIECES},
                           {BOX_TYPE::FIZARD_BOX, ITEM_TYPE::RARE, ITEM_NAME::FIZARD_PIECES},
                           {BOX_TYPE::CRYO_BOX, ITEM_TYPE::EPIC, ITEM_NAME::CRYO_PIECES},
                           {BOX_TYPE::PROXIMO_BOX, ITEM_TYPE::EPIC, ITEM_NAME::PROXIMO_PIECES}}) {
        // The page is chosen first because the draw depends on it.
        screen->SelectBox_OnClick(static_cast<int>(page.box));
        int seen = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            screen->GenItemLootBox(5);
            for (const UIReward& reward : screen->listRewardBox)
                if (reward.itemType == page.rarity) {
                    ++seen;
                    EXPECT_EQ(reward.itemReward, page.piece);
                    EXPECT_EQ(reward.sumReward, 1);
                }
        }
        // The checks in the loop run only for rewards of the page's rarity, so at least one must
        // have come up in the 40 opens.
        EXPECT_GT(seen, 0) << static_cast<int>(page.box);
    }
    // Back to the classic page, which draws from the lists. With a single PIECE row in the common
    // list, a common reward can come from nowhere else.
    screen->SelectBox_OnClick(0);
    UIReward pieceRow;
    pieceRow.itemReward = ITEM_NAME::PIECE;
    pieceRow.sumReward = 3;
    Boxes().inventLootBox.listCommondReward = {pieceRow};
    engine::Random::InitState(7);
    screen->GenItemLootBox(5);
    int commons = 0;
    for (const UIReward& reward : screen->listRewardBox)
        if (reward.itemType == ITEM_TYPE::COMMON) {
            ++commons;
            // The draw must replace PIECE with the pieces of an actual ship, whose item values go
            // up to 9, and keep the row's amount of 3.
            EXPECT_LE(static_cast<int>(reward.itemReward), 9) << "a ship's pieces";
            EXPECT_EQ(reward.sumReward, 3);
        }
    EXPECT_GT(commons, 0);
}

TEST_F(LootBoxes, AnEmptyListCostsItsRewardsNotTheOpen) {
    LootBoxController* screen = Open();
    // With no EPIC rows, a roll of that rarity has nothing to give. It must be left out of the
    // result without failing the open or reading from the empty list.
    Boxes().inventLootBox.listEpic.clear();
    int skipped = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        screen->GenItemLootBox(5);
        EXPECT_EQ(Epics(screen->listRewardBox), 0);
        // A full five-box open has 15 rewards, so the difference is the number of rolls left out:
        // a list of 13 adds 2.
        skipped += 15 - static_cast<int>(screen->listRewardBox.size());
    }
    EXPECT_GT(skipped, 0) << "EPIC rolls came and were skipped";
}

TEST_F(LootBoxes, PricesFreeBoxesAndAChargeRefusedAfterTheScreenLooked) {
    struct Case {
        int crystals, freeBoxes;
        bool five;
        BOX_TYPE page;
        bool opens;
        int crystalsAfter, freeAfter;
    };
    LootBoxController* screen = Open();
    GoldOnlyLists();
    // One box costs 5 crystals and five cost 22, with a case one crystal short of each. Free boxes
    // go first but are not mixed with crystals: 4 of them do not help a five-box open, which takes
    // the full 22 and leaves the 4. On the ship page free boxes do not count, so 5 crystals are
    // paid and all 5 boxes stay.
    for (const Case& c : std::vector<Case>{{5, 0, false, BOX_TYPE::CLASSIC_BOX, true, 0, 0},
                                           {4, 0, false, BOX_TYPE::CLASSIC_BOX, false, 4, 0},
                                           {22, 0, true, BOX_TYPE::CLASSIC_BOX, true, 0, 0},
                                           {21, 0, true, BOX_TYPE::CLASSIC_BOX, false, 21, 0},
                                           {0, 4, false, BOX_TYPE::CLASSIC_BOX, true, 0, 3},
                                           {22, 4, true, BOX_TYPE::CLASSIC_BOX, true, 0, 4},
                                           {0, 5, true, BOX_TYPE::CLASSIC_BOX, true, 0, 0},
                                           {5, 5, false, BOX_TYPE::SPITFIRE_BOX, true, 0, 5},
                                           {0, 5, true, BOX_TYPE::SPITFIRE_BOX, false, 0, 5}}) {
        SetMoney(Keeper(), 0, c.crystals);
        FreeBoxes(Keeper(), c.freeBoxes);
        screen->SelectBox_OnClick(static_cast<int>(c.page));
        // The screen keeps its own view of what is affordable, so it is refreshed after the
        // balances change and before the tap.
        screen->UpdateUI();
        // Emptied so that rewards from the previous case cannot pass for a draw in this one.
        screen->listRewardBox.clear();
        ASSERT_TRUE(Tap(c.five ? "btnOpen5Box" : "btnOpen1Box"));
        host.Step(20);
        std::string what =
            std::to_string(c.crystals) + " crystals, " + std::to_string(c.freeBoxes) + " boxes";
        EXPECT_EQ(Keeper().Crystal(), c.crystalsAfter) << what;
        EXPECT_EQ(Keeper().GetNumberSupplyBox(), c.freeAfter) << what;
        const char* result = c.five ? "PopupOpen5Boxes(Clone)" : "PopupOpenBox(Clone)";
        EXPECT_EQ(Active(result), c.opens) << what;
        EXPECT_EQ(screen->listRewardBox.empty(), !c.opens) << what;
        EXPECT_EQ(Active("PopupNotEnought(Clone)"), !c.opens) << what;
        // Clears whichever popup this case opened, and the two frames let the removal finish.
        // Otherwise the next case would find it still active.
        LayerManager::instance()->RemoveLayer<PopupNotEnought>();
        LayerManager::instance()->RemoveLayer<PopupOpenBox>();
        LayerManager::instance()->RemoveLayer<PopupOpen5Box>();
        host.Step(2);
    }

    // The screen saw 5 crystals; they were spent elsewhere before the tap. Nothing is drawn or granted.
    SetMoney(Keeper(), 0, 5);
    FreeBoxes(Keeper(), 0);
    screen->SelectBox_OnClick(0);
    screen->UpdateUI();
    EXPECT_FALSE(screen->notEnough1Box);
    // No UpdateUI follows, so the screen still believes that it has enough. The refusal has to
    // come from the charge itself.
    Keeper().AddCrystal(-5);
    screen->listRewardBox.clear();
    // Gold is what these lists pay out, so an unchanged amount shows that no reward was granted.
    int gold = Keeper().Gold();
    screen->Open1Box_OnClick();
    host.Step(20);
    EXPECT_TRUE(screen->listRewardBox.empty());
    EXPECT_EQ(Keeper().Gold(), gold);
    EXPECT_FALSE(Active("PopupOpenBox(Clone)"));
    EXPECT_TRUE(Active("PopupNotEnought(Clone)"));
}

TEST_F(LootBoxes, TheVideoBoxAndItsCoolDown) {
    // Installed before the screen opens, so that it finds a video ready and offers it.
    FakeAdvertNetwork::Install().SetVideoReady(true);
    LootBoxController* screen = Open([](DataKeeper& keeper) { FreeBoxes(keeper, 0); });
    // With no free box and a video ready, the watch button takes the place of Open 1.
    EXPECT_TRUE(screen->isWatchAds);
    EXPECT_TRUE(screen->btnWatchAds->gameObject()->activeSelf());
    EXPECT_FALSE(screen->btnOpen1Box->gameObject()->activeSelf());
    screen->SelectBox_OnClick(1);
    EXPECT_FALSE(screen->btnWatchAds->gameObject()->activeSelf()) << "only on the classic page";
    screen->SelectBox_OnClick(0);
    ASSERT_TRUE(Tap("btnWatchAds"));
    // The video plays out and is paid after it closes.
    ASSERT_TRUE(host.StepUntil([] { return Keeper().GetNumberSupplyBox() == 1; }, 10));
    EXPECT_LE(Keeper().TimesSinceLastWatchAdsGacha(), 1) << "the cool-down starts again";
    // The video pays with one supply box, which is what makes the next open free. Opening it
    // brings the count back to 0.
    EXPECT_TRUE(screen->isFree);
    ASSERT_TRUE(Tap("btnOpen1Box"));
    host.Step(10);
    EXPECT_EQ(Keeper().GetNumberSupplyBox(), 0);
    LayerManager::instance()->RemoveLayer<PopupOpenBox>();
    host.Step(2);
    EXPECT_FALSE(screen->btnWatchAds->gameObject()->activeSelf()) << "the next video is 21600 s away";
    EXPECT_TRUE(screen->txt_remain_free_time->gameObject()->activeSelf());
    // Moves the clock 100 s on, so the label has to show a shorter time. Just over a second of
    // frames then lets the countdown refresh.
    engine::WallClock::SetOverride(engine::WallClock::NowUtcSeconds() + 100);
    host.StepSeconds(1.1);
    std::string left = screen->txt_remain_free_time->text();
    EXPECT_EQ(left, Static::FormatTime(Static::resetGachaTime - Keeper().TimesSinceLastWatchAdsGacha()));
    // A whole cool-down on top of the time already passed is sure to end it.
    engine::WallClock::Advance(Static::resetGachaTime);
    host.StepSeconds(1.1);
    EXPECT_TRUE(screen->btnWatchAds->gameObject()->activeSelf()) << "the video box is back";
    // The override is shared by the process, so it is removed before the test goes on.
    engine::WallClock::SetOverride(std::nullopt);

    // A free box from a push message.
    Static::isFreeClassicSupplyBoxFromNoti = true;
    // The flag is picked up while frames run: the screen turns it off and adds one box, so it
    // cannot pay twice.
    host.Step(2);
    EXPECT_FALSE(Static::isFreeClassicSupplyBoxFromNoti);
    EXPECT_EQ(Keeper().GetNumberSupplyBox(), 1);
}

TEST_F(LootBoxes, ResultPopupsRevealTheirCellsAndTakeASkipAfterOneSecond) {
    LootBoxController* screen = Open([](DataKeeper& keeper) {
        SetMoney(keeper, 0, 100);
        FreeBoxes(keeper, 0);
    });
    // Gold rewards keep the crystal count exact: 100 - 22 = 78 after five boxes, and 78 - 5 = 73
    // after the single one.
    GoldOnlyLists();
    ASSERT_TRUE(Tap("btnOpen5Box"));
    // The popup is already open, and CreateLayer is used here to get hold of it.
    auto* five = LayerManager::CreateLayer<PopupOpen5Box>();
    ASSERT_NE(five, nullptr);
    ASSERT_TRUE(Active("PopupOpen5Boxes(Clone)"));
    auto shownSlots = [&] {
        int n = 0;
        for (int i = 0; i < five->loot->transform()->childCount(); ++i)
            n += five->loot->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    };
    // The tap itself stepped two frames.
    host.StepSeconds(2.9);
    EXPECT_EQ(shownSlots(), 0);
    host.StepSeconds(0.12);
    EXPECT_EQ(shownSlots(), 1) << "the first at 3 s";
    // Cells follow 0.2 s apart, so the 14th comes at 3 + 13 x 0.2 = 5.6 s and the 15th at 5.8 s.
    // The clock is now a little past 5.62 s, between the two.
    host.StepSeconds(2.6);
    EXPECT_EQ(shownSlots(), 14);
    host.StepSeconds(0.2);
    EXPECT_EQ(shownSlots(), 15) << "the last at 5.8 s";
    EXPECT_FALSE(five->g_button->activeSelf());
    // Brings the total to just over 7 s, when the buttons appear.
    host.StepSeconds(1.2);
    EXPECT_TRUE(five->g_button->activeSelf()) << "the buttons at 7 s";
    EXPECT_TRUE(five->btnOpen5Box->interactable) << "78 crystals";

    // A fresh one-box popup: a skip at half a second is ignored, one at a second taken.
    ASSERT_TRUE(Tap("btnOpen1Again"));
    auto* one = LayerManager::CreateLayer<PopupOpenBox>();
    ASSERT_NE(one, nullptr);
    // The frames stepped by the tap count too, so this is close to half a second and safely under
    // one.
    host.StepSeconds(0.4);
    one->SetEndAni();
    EXPECT_FALSE(one->g_button->activeSelf());
    host.StepSeconds(0.6);
    one->SetEndAni();
    // The buttons appear at once after the accepted skip, long before the opening would have ended
    // by itself.
    EXPECT_TRUE(one->g_button->activeSelf());
    EXPECT_TRUE(one->enableShowTip);
    EXPECT_TRUE(one->objBtnOpenBox->transform()->GetChild(0)->gameObject()->activeSelf())
        << "the crystal face";
    EXPECT_EQ(Keeper().Crystal(), 73);
    (void)screen;
}

TEST_F(LootBoxes, OpenAgainFacesFollowFreeBoxesAndCrystals) {
    LootBoxController* screen = Open([](DataKeeper& keeper) {
        // No crystals and two free boxes: the first open uses one, so the popup must offer the
        // other without asking for crystals.
        SetMoney(keeper, 0, 0);
        FreeBoxes(keeper, 2);
    });
    GoldOnlyLists();
    screen->Open1Box_OnClick();
    auto* one = LayerManager::CreateLayer<PopupOpenBox>();
    host.StepSeconds(5);
    EXPECT_TRUE(one->objBtnOpenBox->transform()->GetChild(1)->gameObject()->activeSelf()) << "the free face";
    EXPECT_EQ(one->txt_open_free_box->text(), "1 free");
    auto* again = one->g_button->transform()->GetChild(2)->gameObject()->GetComponent<engine::Button>();
    EXPECT_TRUE(again->interactable) << "free with no crystals";
    LayerManager::instance()->RemoveLayer<PopupOpenBox>();
    host.Step(2);

    for (int crystalsLeft : {22, 21}) {
        // Paying 22 leaves 22 or 21 crystals. The first is exactly enough for another five boxes,
        // the second is one short, and both still cover a single box at 5.
        SetMoney(Keeper(), 0, 22 + crystalsLeft);
        FreeBoxes(Keeper(), 0);
        // Open5Box_OnClick is called directly, so the screen must first learn the new balance.
        screen->UpdateUI();
        screen->Open5Box_OnClick();
        auto* five = LayerManager::CreateLayer<PopupOpen5Box>();
        host.StepSeconds(7.2);
        EXPECT_EQ(five->btnOpen5Box->interactable, crystalsLeft >= 22) << crystalsLeft;
        EXPECT_TRUE(five->btnOpen1Box->interactable);
        EXPECT_TRUE(five->g_buy_5box->activeSelf());
        LayerManager::instance()->RemoveLayer<PopupOpen5Box>();
        host.Step(2);
    }
}

TEST_F(LootBoxes, RewardCellsShowPiecesRarityAndBackground) {
    Open();
    auto* popup = LayerManager::CreateLayer<PopupOpenBox>();
    // The popup is shown without an open, so nothing is drawn or charged and the cells hold
    // exactly the rewards passed in.
    popup->Show(LAYER_TYPE::POPUP);
    UIReward corsair(ITEM_NAME::CORSAIR_PIECES, 2), cryo(ITEM_NAME::CRYO_PIECES, 1),
        gold(ITEM_NAME::GOLD_SMALL_AMOUNT, 500);
    // Rarity is set by hand here, because it decides which glow a cell wears.
    cryo.itemType = ITEM_TYPE::EPIC;
    gold.itemType = ITEM_TYPE::RARE;
    popup->SetContentOpenBox({corsair, cryo, gold}, BOX_TYPE::CRYO_BOX);
    // Finds a part of a reward cell by position: 0 is the background, 1 the piece marker, 2 the
    // amount, 6 the EPIC glow and 7 the RARE glow. Reordering the cell's children would break
    // these checks.
    auto child = [&](int cell, int i) {
        return popup->loot->transform()->GetChild(cell)->GetChild(i)->gameObject();
    };
    EXPECT_FALSE(child(0, 1)->activeSelf()) << "no piece marker for CORSAIR_PIECES";
    EXPECT_TRUE(child(1, 1)->activeSelf()) << "CRYO_PIECES wears one";
    EXPECT_TRUE(child(1, 6)->activeSelf()) << "the EPIC glow";
    EXPECT_FALSE(child(1, 7)->activeSelf());
    EXPECT_TRUE(child(2, 7)->activeSelf()) << "the RARE glow";
    EXPECT_EQ(child(2, 2)->GetComponent<engine::Text>()->text(), "500");
    EXPECT_EQ(child(1, 0)->GetComponent<engine::Image>()->sprite(),
              Boxes().GetBGReward(ITEM_NAME::CRYO_PIECES));
    // The box art follows the page passed to SetContentOpenBox and not the rewards inside.
    EXPECT_EQ(popup->imgBox->sprite(), "box_cryo");
    EXPECT_EQ(popup->imgFace->sprite(), "box_face_cryo");
}

// Nothing told a newcomer that the opening could be cut short, so it read as five seconds without a way
// out.
TEST_F(LootBoxes, TheOpeningSaysATapSkipsItOnceATapDoes) {
    Open([](DataKeeper& keeper) { SetMoney(keeper, 0, 100); });
    ASSERT_TRUE(Tap("btnOpen1Box"));
    auto* one = LayerManager::CreateLayer<PopupOpenBox>();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->skipHint, nullptr);
    // The hint must stay hidden while a skip would still be ignored; the next wait brings the
    // total to about 1.1 s.
    host.StepSeconds(0.5);
    EXPECT_FALSE(one->skipHint->activeInHierarchy()) << "a tap does nothing yet";
    host.StepSeconds(0.6);
    ASSERT_TRUE(one->skipHint->activeInHierarchy());
    EXPECT_EQ(one->skipHint->GetComponent<engine::Text>()->text(), "Tap to skip");
    // A touch on the screen and not a call to SetEndAni, so it also proves that the popup receives
    // the tap.
    host.Tap({360, 400});
    host.Step();
    EXPECT_TRUE(one->g_button->activeSelf()) << "the tap skipped the opening";
    EXPECT_FALSE(one->skipHint->activeInHierarchy());
}

// The results were drawn over the screen through its dimmer: the box over the screen's title and the
// popup's Close over the screen's own Open 1 and Open 5.
TEST_F(LootBoxes, AResultCoversTheScreensButtonsAndLeavesItsTitleClear) {
    LootBoxController* screen = Open([](DataKeeper& keeper) { SetMoney(keeper, 0, 100); });
    // Measured before a popup opens, as these two texts are what the result's art must stay clear
    // of.
    engine::Rect title = ScreenRect(
                     screen->txt_box_name->transform()->parent()->Find("lb_title_gacha")->gameObject()),
                 name = ScreenRect(screen->txt_box_name->gameObject());
    for (const char* open : {"btnOpen1Box", "btnOpen5Box"}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(Tap(open));
        // Past the 7 s that the longer five-box opening needs, so the art is at rest and Close is
        // there to tap.
        host.StepSeconds(8);
        GameObject* popup =
            Find(open == std::string("btnOpen1Box") ? "PopupOpenBox(Clone)" : "PopupOpen5Boxes(Clone)");
        ASSERT_NE(popup, nullptr);
        GameObject* backdrop = popup->transform()->Find("Backdrop")->gameObject();
        // With any transparency the buttons underneath would show through, even though the
        // backdrop covers them.
        ASSERT_EQ(backdrop->GetComponent<engine::Image>()->color.a, 1.f) << "opaque";
        for (GameObject* under : {screen->btnOpen1Box->gameObject(), screen->btnOpen5Box->gameObject()})
            EXPECT_TRUE(Inside(ScreenRect(under), ScreenRect(backdrop))) << under->name();
        for (const char* art : {"Box", "fx_openBox"}) {
            engine::Rect at = ScreenRect(popup->transform()->Find(art)->gameObject());
            EXPECT_FALSE(at.Overlaps(title)) << art;
            EXPECT_FALSE(at.Overlaps(name)) << art;
        }
        // Closes this result so that the next round's tap reaches the screen's own button.
        ASSERT_TRUE(Tap("btnClose"));
    }
}
