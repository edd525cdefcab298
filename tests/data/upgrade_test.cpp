/*
 * Checks levelling, evolving and unlocking of ships through the player object, with the balances
 * read back from the keeper. Most steps set a balance just below or just above a price, try the
 * action, and then check both the answer and what was taken. Refused actions have to leave the
 * pieces as they were.
 */
#include "support/reward_fixture.h"

#include "data/content/Formula.h"

using ShipUpgrade = RewardFixture;

namespace {
// Sets the exact number of pieces a ship holds, finding the item through its upgrade row. The row
// is used without a null check, so shipId must have one.
void SetPieces(DataKeeper& keeper, int shipId, int count) {
    ITEM_NAME item = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(shipId)->itemNamePieceForUpgrade;
    keeper.SetItemQuantity(ToString(item), count);
}
} // namespace

TEST_F(ShipUpgrade, LevelUpPaysTheFormulaPriceAndIsRefusedAtItsThresholds) {
    int cost = Formula::UpgradeShipCost(keeper().GetShipLevel(0));
    // AddGold takes a difference, so this lands on cost - 1 whatever was held before.
    keeper().AddGold(cost - 1 - keeper().Gold());
    EXPECT_FALSE(player->UpgradeShip(0, false)); // one gold short
    EXPECT_FALSE(player->UpgradeShip(3, true));  // not owned
    keeper().AddGold(1);
    // Clears what the earlier steps posted, so the counts below belong to the one paid level-up.
    ResetCounts();
    EXPECT_TRUE(player->UpgradeShip(0, false));
    EXPECT_EQ(keeper().Gold(), 0);
    EXPECT_EQ(keeper().GetShipLevel(0), 2);
    EXPECT_EQ(spent[EventID::NOTI_SPEND_GOLD], std::vector<float>{static_cast<float>(cost)});
    EXPECT_EQ(Posts(EventID::NOTI_UPGRADE), 1);
    // A free level-up needs no gold and spends none.
    EXPECT_TRUE(player->UpgradeShip(0, true));
    EXPECT_EQ(keeper().Gold(), 0);

    // The evolve cap is the screen's question; the table's max_level is the level-up's own limit.
    ShipInfo& ship = *keeper().GetShipInfo(0);
    // The reference points into the keeper's own record, so these writes change the ship the
    // player object sees.
    ship.level = 15;
    EXPECT_FALSE(player->CanUpgradeShip(0));
    EXPECT_TRUE(player->UpgradeShip(0, true));
    ship.level = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(0)->max_level;
    ship.evolve = 3;
    EXPECT_FALSE(player->UpgradeShip(0, true));
    EXPECT_EQ(UIPlayerInfor::GetMaxLevelForEvolve(1), 30);
}

TEST_F(ShipUpgrade, EvolveCostsPiecesByStageAndStopsAtTheLastStage) {
    for (auto [stage, pieces] : {std::pair{0, 10}, {1, 20}, {2, 50}, {3, 80}, {4, 10}})
        EXPECT_EQ(UIPlayerInfor::GetNumPieceToEvolve(stage), pieces);
    // Evolving from stage 0 pays the price listed for stage 1, which is 20: 19 is refused and 25
    // leaves 5.
    SetPieces(keeper(), 0, 19);
    EXPECT_FALSE(player->EvolveShip(0));
    SetPieces(keeper(), 0, 25);
    EXPECT_TRUE(player->EvolveShip(0));
    EXPECT_EQ(keeper().GetShipEvolve(0), 1);
    EXPECT_EQ(player->GetShipPieceQuantity(0), 5);
    SetPieces(keeper(), 0, 130);
    EXPECT_TRUE(player->EvolveShip(0)); // 50
    EXPECT_TRUE(player->EvolveShip(0)); // 80
    EXPECT_EQ(player->GetShipPieceQuantity(0), 0);
    // There are plenty of pieces, so the refusal comes from the stage, and all 500 must remain.
    SetPieces(keeper(), 0, 500);
    EXPECT_FALSE(player->EvolveShip(0)); // stage 3 of 3
    EXPECT_EQ(player->GetShipPieceQuantity(0), 500);
    EXPECT_FALSE(player->EvolveShip(4)); // not owned
}

TEST_F(ShipUpgrade, UnlockNeedsThePiecesAndNeverRecordsAShipTwice) {
    int cost = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(2)->num_peice_to_unlock;
    SetPieces(keeper(), 2, cost - 1);
    EXPECT_FALSE(player->UnlockShip(2));
    EXPECT_FALSE(player->HasOwnShip(2));
    // Twice the price leaves enough for a second unlock, so that one can be refused only because
    // the ship is owned.
    SetPieces(keeper(), 2, cost * 2);
    EXPECT_TRUE(player->UnlockShip(2));
    EXPECT_TRUE(player->HasOwnShip(2));
    EXPECT_EQ(keeper().GetShipLevel(2), 1);
    EXPECT_EQ(player->GetShipPieceQuantity(2), cost);
    size_t owned = keeper().GetShipCount();
    EXPECT_FALSE(player->UnlockShip(2));
    EXPECT_EQ(static_cast<size_t>(keeper().GetShipCount()), owned);
    EXPECT_EQ(player->GetShipPieceQuantity(2), cost);
}
