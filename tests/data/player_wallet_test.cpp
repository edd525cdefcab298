/*
 * Checks the keeper's counted goods: gold, crystal, items, boosters, training cards and timed
 * buffs. Adding and spending go through the same signed calls, which return false and change
 * nothing when a spend exceeds what is held. Expected values build on one another within a test,
 * since a call works on what the last one left, starting from a new save that already holds a few
 * things.
 */
#include "save_fixture.h"

TEST_F(SaveFixture, SpendingMoreThanHeldIsRefusedAndChangesNothing) {
    DataKeeper keeper(false, Services());
    keeper.playerData->gold = 50;
    keeper.playerData->crystal = 3;
    EXPECT_FALSE(keeper.AddGold(-51));
    EXPECT_TRUE(Logged("Not Enough Gold"));
    EXPECT_EQ(keeper.Gold(), 50);
    EXPECT_FALSE(userData.NodeHasKey("gold")) << "a refused spend is not mirrored";
    EXPECT_TRUE(keeper.AddGold(-50));
    EXPECT_EQ(keeper.Gold(), 0);
    EXPECT_TRUE(keeper.AddGold(0));

    EXPECT_FALSE(keeper.AddCrystal(-4));
    EXPECT_TRUE(Logged("Not Enough Crystal"));
    EXPECT_EQ(keeper.Crystal(), 3);
    EXPECT_TRUE(keeper.AddCrystal(10));
    // 13 is the 3 set above plus 10; the refused spend of 4 wrote nothing. Gold was mirrored
    // first, so the text does not follow the order of the calls.
    EXPECT_EQ(userData.Text(), "{\"crystal\":13,\"gold\":0}") << "crystal first, then gold";
}

TEST_F(SaveFixture, CountsNeverGoBelowZero) {
    DataKeeper keeper(false, Services());
    EXPECT_FALSE(keeper.AddItem("VALIANT_PIECES", -4)) << "3 held";
    EXPECT_EQ(keeper.GetItemQuantity("VALIANT_PIECES"), 3);
    EXPECT_TRUE(keeper.AddItem("VALIANT_PIECES", -3));
    EXPECT_EQ(keeper.GetItemQuantity("VALIANT_PIECES"), 0);
    EXPECT_FALSE(keeper.AddItem("CORSAIR_PIECES", -1));
    EXPECT_EQ(keeper.GetItemInfo("CORSAIR_PIECES"), nullptr) << "a refused take makes no row";
    // Adding 0 succeeds and makes the row, unlike the refused take, so the pointer tells the two
    // cases apart.
    EXPECT_TRUE(keeper.AddItem("CORSAIR_PIECES", 0));
    ASSERT_NE(keeper.GetItemInfo("CORSAIR_PIECES"), nullptr);
    EXPECT_FALSE(keeper.SetItemQuantity("CORSAIR_PIECES", -2));
    EXPECT_EQ(keeper.GetItemInfo("valiant_pieces"), nullptr) << "names are case-sensitive";

    EXPECT_FALSE(keeper.AddFreeRevive(-1));
    EXPECT_EQ(keeper.FreeRevive(), 0);
    EXPECT_FALSE(keeper.AddFreeSupplyBox(-2));
    // A new save holds one free box: taking 2 is refused, taking 1 leaves 0.
    EXPECT_TRUE(keeper.AddFreeSupplyBox(-1));
    EXPECT_EQ(keeper.GetNumberSupplyBox(), 0);

    keeper.AddBoosterGun(3);
    // Consuming differs from the signed adds: asking for more than is held empties the count.
    keeper.ConsumeGunBooster(5);
    EXPECT_EQ(keeper.BoosterGunCount(), 0);

    keeper.EarnTrainingCard(4);
    EXPECT_FALSE(keeper.EarnTrainingCard(-5));
    EXPECT_FALSE(keeper.GunUpgradeLevelUp(5)) << "cards do not cover the rank";
    EXPECT_EQ(keeper.GetGunUpgradeLevel(), 0);
    EXPECT_EQ(keeper.TrainingCardAmount(), 4);
}

TEST_F(SaveFixture, TrainingRanksAreLearnedInOrder) {
    DataKeeper keeper(false, Services());
    keeper.EarnTrainingCard(10);
    keeper.pilotTraining->gunUpgrade = std::vector<int>{1, 0, 1};
    // The level is the run of learned ranks from the front, so {1, 0, 1} counts as 1. Learning
    // fills the first gap for 2 of the 10 cards, which joins the run up to 3.
    EXPECT_EQ(keeper.GetGunUpgradeLevel(), 1);
    EXPECT_TRUE(keeper.GunUpgradeLevelUp(2));
    EXPECT_EQ(keeper.pilotTraining->gunUpgrade, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(keeper.GetGunUpgradeLevel(), 3);
    EXPECT_FALSE(keeper.GunUpgradeLevelUp(2)) << "nothing left to learn costs no cards";
    EXPECT_EQ(keeper.TrainingCardAmount(), 8);
    EXPECT_TRUE(keeper.WealthLevelUp(1));
    EXPECT_EQ(keeper.GetWealthLevel(), 1);
}

TEST_F(SaveFixture, SupplyShopCountsReadTheirOwnFields) {
    DataKeeper keeper(false, Services());
    keeper.AddBoosterShield(2);
    keeper.AddBoosterOverload(5);
    keeper.AddFreeRevive(4);
    keeper.EarnTrainingCard(6);
    keeper.AddItem("SUPPLY_BOX", 9);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::SUPPLY_BOX), 1)
        << "free boxes, not the item row";
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::SHIELD_BOOST), 2);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::OVERLOAD_BOOST), 5);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::FREE_REVIVE), 4);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::TRAINING_CARD), 6);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::GOLD_SMALL_AMOUNT), 100);
    EXPECT_EQ(keeper.GetNumberItemRemainSupplyShop(ITEM_NAME::REDTAIL_PIECES), 1);
    // The spellings are part of the names: items are looked up by this text, so enum and string
    // must change together.
    EXPECT_EQ(ToString(ITEM_NAME::DAMEGE_BUFF), "DAMEGE_BUFF");
    EXPECT_EQ(ParseItemName("GUNERY_CARD"), ITEM_NAME::GUNERY_CARD);
}

TEST_F(SaveFixture, BuffsStartExtendAndRunOut) {
    DataKeeper keeper(false, Services());
    int64_t start = Static::CurrentTimeInSecond();
    keeper.AddBuffTime("GOLD_BOOST", 1.5f);
    BuffInfo* buff = keeper.GetBuffInfo("GOLD_BOOST");
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->startTime, start);
    EXPECT_EQ(buff->expireTime, start + 5400);
    EXPECT_FLOAT_EQ(keeper.GetBuffRemainPercentage("GOLD_BOOST"), 1.0f);

    engine::WallClock::Advance(1800);
    keeper.AddBuffTime("GOLD_BOOST", 1.5f);
    buff = keeper.GetBuffInfo("GOLD_BOOST");
    EXPECT_EQ(buff->startTime, start) << "a running buff is extended";
    // The second 5400 seconds go on the old expiry, not on the present. Of the 10800 in total 1800
    // have passed, which leaves 9000, or 2.5 hours.
    EXPECT_EQ(buff->expireTime, start + 10800);
    EXPECT_EQ(buff->totalBuffTime, 10800);
    EXPECT_EQ(keeper.GetBuffRemainTime("GOLD_BOOST"), 9000);
    EXPECT_FLOAT_EQ(keeper.GetBuffRemainHour("GOLD_BOOST"), 2.5f);
    EXPECT_LT(keeper.GetBuffRemainPercentage("GOLD_BOOST"), 1.0f);

    engine::WallClock::Advance(20000);
    EXPECT_EQ(keeper.GetBuffRemainTime("GOLD_BOOST"), 0);
    keeper.AddBuffTime("GOLD_BOOST", 1.0f);
    EXPECT_EQ(keeper.GetBuffInfo("GOLD_BOOST")->startTime, start + 21800) << "a run-out buff starts again";
    // The total is not cleared by the restart: 10800 + 3600 = 14400.
    EXPECT_EQ(keeper.GetBuffInfo("GOLD_BOOST")->totalBuffTime, 14400);

    keeper.ResetBuff("HERO_GALAXY");
    EXPECT_EQ(keeper.GetBuffRemainPercentage("HERO_GALAXY"), 0.0f);
    EXPECT_EQ(keeper.GetBuffRemainTime("BRAVE_PILOT"), 0);
}
