/*
 * Drives a spinning wheel, a loot box card and a shop directly on a booted home scene, without
 * taps on the screen. The tests set the wallet with SetMoney, call the click handler and read the
 * balance back from the keeper, first with too little money and then with the exact price. The gap
 * between the two results shows both the price and that a refused charge changes nothing. The box
 * test also rewrites reward lists in the shared UIConfig, which the fixture initialises again
 * after each test.
 */
#include "economy/economy_home.h"

#include "data/config/UIConfig.h"
#include "devtools/TestLayer.h"
#include "economy/GachaController.h"
#include "economy/GachaSpiner.h"
#include "economy/LootBox.h"
#include "economy/PopupOpenBox.h"
#include "economy/UIShopController.h"

#include "engine/loop/Random.h"

#include <vector>

using engine::GameObject;

// The older gacha and shop screens, which no screen of the game opens.
struct OlderScreens : EconomyHome {
    // UIConfig is a singleton that outlives a test, so Init runs again here, before the base
    // teardown, to keep edited reward lists from reaching later tests.
    void TearDown() override {
        UIConfig::Instance().Init();
        EconomyHome::TearDown();
    }
};

TEST_F(OlderScreens, TheWheelTakesFiveGoldBeforeItTurnsAndNeverLandsOnItemZero) {
    Boot([](DataKeeper& keeper) { SetMoney(keeper, 4, 0); });
    auto* wheel = GameObject::Create("GachaSpiner")->AddComponent<GachaSpiner>();
    for (int i = 0; i < GachaSpiner::sumItem; ++i)
        wheel->listTypeItemInLoot.emplace_back(i, 1);
    host.Step(2);
    float start = wheel->transform()->localRotationZ();
    wheel->Spin_onClick();
    host.StepSeconds(4);
    EXPECT_EQ(Keeper().Gold(), 4);
    EXPECT_FLOAT_EQ(wheel->transform()->localRotationZ(), start) << "no gold, no turn";
    // The wheel is not turned back between seeds: each spin starts where the last one ended, which
    // is why the rotation is compared with before and not with start.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SetMoney(Keeper(), 5, 0);
        engine::Random::InitState(seed);
        float before = wheel->transform()->localRotationZ();
        wheel->Spin_onClick();
        EXPECT_EQ(Keeper().Gold(), 0);
        // lastTurn is negative and includes two full turns, 720 degrees; what is left, divided by
        // the angle of one item, is the item's index. With 45 degrees per item, a lastTurn of -810
        // would give 90 / 45 = 2.
        int index = static_cast<int>(-(wheel->lastTurn + 720) / wheel->angleBetWeenItem);
        EXPECT_GE(index, 1) << seed;
        EXPECT_LE(index, GachaSpiner::sumItem - 1);
        host.StepSeconds(3.3);
        EXPECT_TRUE(wheel->isEndSpining);
        EXPECT_NEAR(wheel->transform()->localRotationZ(), before + wheel->lastTurn, 0.01f)
            << "two turns and the steps";
    }
}

TEST_F(OlderScreens, TheBoxCardPaysBeforeItGrantsAndDrawsItsNextRewardsAfter) {
    Boot([](DataKeeper& keeper) { SetMoney(keeper, 0, 4); });
    LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    // One identical entry in all three lists makes the draw predictable whichever list it comes
    // from: three rewards of 100, so 300 gold.
    for (auto* list : {&boxes.inventLootBox.listCommondReward, &boxes.inventLootBox.listRareReward,
                       &boxes.inventLootBox.listEpic})
        *list = {UIReward(ITEM_NAME::GOLD_SMALL_AMOUNT, 100)};
    auto* card = GameObject::Create("LootBox")->AddComponent<LootBox>();
    host.Step(2);
    ASSERT_EQ(card->listRewardBox.size(), 3u) << "drawn before the open";
    card->OpenLootBox();
    EXPECT_EQ(Keeper().Crystal(), 4);
    EXPECT_EQ(Keeper().Gold(), 0) << "a refused charge grants nothing";
    EXPECT_EQ(LayerManager::CreateLayer<PopupOpenBox>() != nullptr, true);
    LayerManager::instance()->RemoveLayer<PopupOpenBox>();
    host.Step(2);
    SetMoney(Keeper(), 0, 5);
    // The lists change after the card has drawn. A grant of 300 therefore proves the earlier draw
    // was paid; drawing at the open would give 3 x 7 = 21.
    boxes.inventLootBox.listCommondReward = {UIReward(ITEM_NAME::GOLD_SMALL_AMOUNT, 7)};
    boxes.inventLootBox.listRareReward = boxes.inventLootBox.listEpic = boxes.inventLootBox.listCommondReward;
    card->OpenLootBox();
    EXPECT_EQ(Keeper().Crystal(), 0);
    EXPECT_EQ(Keeper().Gold(), 300) << "the rewards drawn before the open";
    for (const UIReward& next : card->listRewardBox)
        EXPECT_EQ(next.sumReward, 7) << "the next ones drawn after it";
}

TEST_F(OlderScreens, TheOlderShopPaysForABoosterBeforeAddingItAndTheTestLayerOpensBothLayers) {
    Boot([](DataKeeper& keeper) { SetMoney(keeper, 0, 0); });
    auto* layers = GameObject::Create("TestLayer")->AddComponent<TestLayer>();
    // Comparing whole vectors checks the order of the names as well as the names.
    EXPECT_EQ(layers->testLayer(), (std::vector<std::string>{"UIShopController", "UIUpgradeController",
                                                             "UIHomeController", "GachaController"}));
    host.Step(2);
    auto* shop = LayerManager::CreateLayer<UIShopController>();
    ASSERT_NE(shop, nullptr);
    const auto& boosters = UIConfig::Instance().GetBoostConfig().GetListBooster();
    ASSERT_FALSE(boosters.empty());
    int price = static_cast<int>(boosters[0].price);
    // The three counters are summed so that the test holds whichever booster stands first in the
    // configuration.
    int shields =
        Keeper().BoosterShieldCount() + Keeper().BoosterOverloadCount() + Keeper().BoosterGunCount();
    SetMoney(Keeper(), price - 1, 0);
    shop->BuyBoost_OnClick(0);
    EXPECT_EQ(Keeper().Gold(), price - 1);
    EXPECT_EQ(Keeper().BoosterShieldCount() + Keeper().BoosterOverloadCount() + Keeper().BoosterGunCount(),
              shields);
    SetMoney(Keeper(), price, 0);
    shop->BuyBoost_OnClick(0);
    EXPECT_EQ(Keeper().Gold(), 0);
    EXPECT_EQ(Keeper().BoosterShieldCount() + Keeper().BoosterOverloadCount() + Keeper().BoosterGunCount(),
              shields + 1);
}
