/*
 * Plays the upgrade, loot box and supply shop tabs in the running home scene, mostly by tapping
 * buttons by name as a player would. One test makes a purchase on each tab, starts the game again
 * on the same data folder and compares the results with what was held before. The other walks the
 * same screens with drawing on and counts pixels of known colours in screenshots. Both begin from
 * fixed balances with no free boxes, so opens are paid in crystals, and both give animations time
 * to finish before the next tap.
 */
#include "economy/economy_home.h"

#include "app/CoreScenes.h"
#include "economy/LootBoxController.h"
#include "economy/PopupNotEnought.h"
#include "economy/PopupOpen5Box.h"
#include "economy/PopupOpenBox.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/SupplyKeeper.h"
#include "economy/UIUpgradeController.h"

#include "engine/loop/Application.h"

using engine::GameObject;

// One sitting in the home scene: a level-up, an evolve, one box and five, a supply slot; then the game
// starts again on the same data folder and finds every result in the save and in the shop's file.
TEST_F(EconomyHome, EveryResultOfASittingSurvivesARestart) {
    Boot([](DataKeeper& keeper) {
        SetMoney(keeper, 200000, 40);
        keeper.AddFreeSupplyBox(-keeper.GetNumberSupplyBox());
    });
    UIPlayerInfor& player = *UIPlayerInfor::Instance();
    // The first evolve costs 20 pieces, which leaves the 5 checked below.
    SetPieces(0, 25);

    OpenTab<UIUpgradeController>(TAB_TYPE::TAB_UPGRADE);
    int level = Keeper().GetShipInfo(0)->level;
    ASSERT_TRUE(Tap("btn_up"));
    ASSERT_TRUE(Tap("btn_evolve"));
    EXPECT_EQ(Keeper().GetShipInfo(0)->evolve, 1);
    EXPECT_EQ(player.GetShipPieceQuantity(0), 5);
    // Lets the evolve scene play out before the back key closes it.
    host.StepSeconds(3);
    BackKey();
    ASSERT_FALSE(Active("EvolveScene(Clone)"));

    OpenTab<LootBoxController>(TAB_TYPE::TAB_GACHA);
    // Crystals a box may hold come on top of the price.
    int drawnCrystals = 0;
    // Must run after each open and before the next one, because an open replaces listRewardBox.
    auto countDrawnCrystals = [&drawnCrystals] {
        for (const UIReward& reward : engine::FindObjectOfType<LootBoxController>()->listRewardBox)
            if (reward.itemReward == ITEM_NAME::CRYSTAL_SMALL_AMOUNT ||
                reward.itemReward == ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT)
                drawnCrystals += static_cast<int>(reward.sumReward);
    };
    ASSERT_TRUE(Tap("btnOpen1Box"));
    countDrawnCrystals();
    host.StepSeconds(5);
    ASSERT_TRUE(Tap("btnClose"));
    ASSERT_TRUE(Tap("btnOpen5Box"));
    countDrawnCrystals();
    // The popup ignores a skip during its first second, so the wait goes just past it.
    host.StepSeconds(1.2);
    LayerManager::CreateLayer<PopupOpen5Box>()->SetEndAni();
    host.Step(2);
    ASSERT_TRUE(Tap("btnClose"));
    // One box costs 5 and five cost 22, so 40 - 5 - 22 leaves 13, plus any crystals that were
    // drawn.
    EXPECT_EQ(Keeper().Crystal(), 40 - 5 - 22 + drawnCrystals);

    // Set before the tab opens, so that the tab comes up on its supply page.
    ShopCrystalSupplyController::TabId = 1;
    OpenTab<ShopCrystalSupplyController>(TAB_TYPE::TAB_SHOP);
    SupplyKeeper& stock = SupplyKeeper::Instance();
    // Takes the first slot that is priced in gold and does not itself sell gold; -1 means that
    // none was found.
    int slot = -1;
    for (int i = 0; i < static_cast<int>(stock.mListItemSupplyProperties.size()) && slot < 0; ++i)
        if (stock.mListItemSupplyProperties[i].TypeCurrency == ItemSupplyTypeCurrency::Gold &&
            stock.mListItemSupplyProperties[i].itemSupplyType != ItemSupplyType::Gold)
            slot = i;
    ASSERT_GE(slot, 0) << "the stock sells something for gold";
    // A copy, so the item's name is still at hand after the sale and the restart.
    ItemSupplyProperties good = stock.mListItemSupplyProperties[slot];
    auto* shop = LayerManager::CreateLayer<ShopCrystalSupplyController>();
    // The cells under the list's first child stand in the order of the stock, so one index serves
    // both.
    shop->ItemSupplyOnClick(shop->mListViewSupply->transform()->GetChild(0)->GetChild(slot)->gameObject());
    host.Step(20);
    ASSERT_TRUE(Tap("btnBuy"));
    EXPECT_FALSE(stock.mListItemSupplyProperties[slot].IsActive);

    // Read after the last purchase and before the save is written, as the values the restarted
    // game must show.
    int gold = Keeper().Gold(), crystals = Keeper().Crystal();
    int held = Keeper().GetNumberItemRemainSupplyShop(good.itemName);
    EnterHome(); // a scene change writes the save

    // Ends the running game while the host keeps its data folder; loading the start scene then
    // goes through the normal start-up to the home scene.
    engine::Application::Reset();
    host.LoadScene(CoreScenes::kStartScene);
    ASSERT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 20)) << ActiveScene();
    EXPECT_EQ(Keeper().GetShipInfo(0)->level, level + 1);
    EXPECT_EQ(Keeper().GetShipInfo(0)->evolve, 1);
    EXPECT_EQ(Keeper().Gold(), gold);
    EXPECT_EQ(Keeper().Crystal(), crystals);
    EXPECT_EQ(Keeper().GetNumberItemRemainSupplyShop(good.itemName), held);
    // A separate keeper that loads the file itself, so the sold slot is proved to be on disk and
    // not just in the shared instance.
    SupplyKeeper reread;
    ASSERT_TRUE(reread.LoadSupplyShop());
    ASSERT_GT(static_cast<int>(reread.mListItemSupplyProperties.size()), slot);
    EXPECT_FALSE(reread.mListItemSupplyProperties[slot].IsActive) << "shop_data.txt holds the sale";
    EXPECT_EQ(reread.mListItemSupplyProperties[slot].itemName, good.itemName);
}

TEST_F(EconomyHome, ScreenshotsOfTheUpgradeBoxAndShopScreens) {
    Boot([](DataKeeper& keeper) {
        // With no gold the level-up tap brings up the not-enough popup, while 100 crystals cover
        // the 5 and 22 of the two opens.
        SetMoney(keeper, 0, 100);
        keeper.AddFreeSupplyBox(-keeper.GetNumberSupplyBox());
    });
    // Has to come before the first screenshot.
    host.EnableDrawing();
    const testsupport::Rgb kPanel{0x1b, 0x22, 0x38}, kWhite{255, 255, 255};
    OpenTab<UIUpgradeController>(TAB_TYPE::TAB_UPGRADE);
    {
        EconomyShot shot(host, "upgrade_tab");
        // The area is x, y, width and height. This one has 700 x 640 = 448000 pixels, so the panel
        // colour must fill a little over a fifth; the loose limit leaves room for text and icons.
        EXPECT_GT(shot.Count({10, 500, 700, 640}, {0x15, 0x1c, 0x40}), 100000) << "the detail panel";
        EXPECT_GT(shot.Count({0, 1100, 720, 50}, kWhite), 300) << "the sub-tab captions";
        EXPECT_GT(shot.Count({0, 170, 720, 310}, {0x4f, 0xc3, 0xf7}), 2000) << "the owned ship's cell";
    }
    ASSERT_TRUE(Tap("btn_up"));
    host.StepSeconds(0.5);
    {
        EconomyShot shot(host, "not_enough_popup");
        EXPECT_GT(shot.Count({60, 420, 600, 440}, kPanel), 80000) << "its panel";
        EXPECT_GT(shot.Count({60, 740, 600, 100}, kWhite), 500) << "its title";
    }
    BackKey();
    OpenTab<LootBoxController>(TAB_TYPE::TAB_GACHA);
    {
        EconomyShot shot(host, "loot_box_tab");
        EXPECT_GT(shot.Count({0, 140, 720, 400}, {0x7b, 0x1f, 0xa2}), 30000) << "the open buttons";
        EXPECT_GT(shot.Count({0, 500, 720, 500}, {0x8d, 0x6e, 0x63}), 10000) << "the classic box";
    }
    ASSERT_TRUE(Tap("btnOpen1Box"));
    // Long enough for the one-box opening to end and show its close button.
    host.StepSeconds(5);
    {
        EconomyShot shot(host, "open_one_box");
        EXPECT_GT(shot.Count({0, 800, 720, 300}, {0x8d, 0x6e, 0x63}), 10000) << "the box";
        EXPECT_GT(shot.Count({0, 160, 720, 130}, {0x37, 0x47, 0x4f}), 4000) << "the close button";
    }
    ASSERT_TRUE(Tap("btnClose"));
    ASSERT_TRUE(Tap("btnOpen5Box"));
    // The five-box popup shows its buttons at 7 s, so the amounts are all out and Close can be
    // tapped.
    host.StepSeconds(7.2);
    {
        EconomyShot shot(host, "open_five_boxes");
        EXPECT_GT(shot.Count({0, 800, 720, 300}, {0x8d, 0x6e, 0x63}), 10000) << "the box";
        EXPECT_GT(shot.Count({20, 400, 680, 500}, {0xff, 0xd5, 0x4f}), 500) << "the amounts";
    }
    ASSERT_TRUE(Tap("btnClose"));
    ShopCrystalSupplyController::TabId = 1;
    OpenTab<ShopCrystalSupplyController>(TAB_TYPE::TAB_SHOP);
    {
        EconomyShot shot(host, "supply_shop");
        EXPECT_GT(shot.Count({0, 140, 720, 800}, {0x1c, 0x24, 0x48}), 150000) << "the slot cells";
        EXPECT_GT(shot.Count({360, 930, 360, 80}, {0xff, 0xd5, 0x4f}), 100) << "the count-down";
    }
}
