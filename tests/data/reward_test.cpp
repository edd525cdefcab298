/*
 * Follows rewards from the player object into the save: AddReward turns an item and a sum into a
 * change of the matching store in the keeper and, for many items, posts an event. The fixture
 * counts posts and collects reported spends, and ResetCounts clears both before the steps to be
 * judged. Further tests cover boosters and ship choice, the count of days played, and campaign
 * rewards, which depend on the level's configuration and the results already written to the
 * keeper.
 */
#include "support/reward_fixture.h"

#include "core/Static.h"
#include "data/config/CampaignRewardConfig.h"

#include "engine/io/SettingsStore.h"

#include <functional>
#include <limits>

using RewardGrant = RewardFixture;

TEST_F(RewardGrant, EveryItemGrantsWhatItShould) {
    struct Case {
        ITEM_NAME item;
        int sum;
        std::function<int(DataKeeper&)> held;
        // None means that the case makes no claim about posts; the loop skips the check.
        EventID post;
    };
    auto item = [](const char* name) { return [name](DataKeeper& k) { return k.GetItemQuantity(name); }; };
    auto hours = [](const char* name) {
        // Rounded to whole hours, the unit of the sums for buffs, so a small fraction lost in the
        // float does not fail the comparison.
        return [name](DataKeeper& k) { return static_cast<int>(std::lround(k.GetBuffRemainHour(name))); };
    };
    const Case cases[] = {
        {ITEM_NAME::VALIANT_PIECES, 3, item("VALIANT_PIECES"), EventID::UpdateUI},
        {ITEM_NAME::TEMPEST_PIECES, 4, item("TEMPEST_PIECES"), EventID::UpdateUI},
        {ITEM_NAME::GUNERY_CARD, 2, item("GUNERY_CARD"), EventID::UpdateUI},
        {ITEM_NAME::DAMEGE_BUFF, 1, item("DAMEGE_BUFF"), EventID::UpdateUI},
        {ITEM_NAME::GOLD_BUFF, 1, item("GOLD_BUFF"), EventID::UpdateUI},
        {ITEM_NAME::RANDOM_EPIC_SHIP, 1, item("RANDOM_EPIC_SHIP"), EventID::UpdateUI},
        {ITEM_NAME::NONE_ITEM, 1, item("NONE_ITEM"), EventID::UpdateUI},
        {ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 7, [](DataKeeper& k) { return k.Crystal(); },
         EventID::UpdateGoldAndRuby},
        {ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT, 50, [](DataKeeper& k) { return k.Crystal(); },
         EventID::UpdateGoldAndRuby},
        {ITEM_NAME::GOLD_SMALL_AMOUNT, 300, [](DataKeeper& k) { return k.Gold(); },
         EventID::UpdateGoldAndRuby},
        {ITEM_NAME::GOLD_BOOST, 12, hours("GOLD_BOOST"), EventID::UPDATE_BUFF},
        {ITEM_NAME::HERO_GALAXY, 24, hours("HERO_GALAXY"), EventID::UPDATE_BUFF},
        {ITEM_NAME::BRAVE_PILOT, 6, hours("BRAVE_PILOT"), EventID::UPDATE_BUFF},
        {ITEM_NAME::DAMAGE_BOOST, 2, [](DataKeeper& k) { return k.BoosterGunCount(); }, EventID::None},
        {ITEM_NAME::SHIELD_BOOST, 2, [](DataKeeper& k) { return k.BoosterShieldCount(); }, EventID::None},
        {ITEM_NAME::OVERLOAD_BOOST, 3, [](DataKeeper& k) { return k.BoosterOverloadCount(); }, EventID::None},
        {ITEM_NAME::TRAINING_CARD, 2, [](DataKeeper& k) { return k.TrainingCardAmount(); }, EventID::None},
        {ITEM_NAME::FREE_REVIVE, 1, [](DataKeeper& k) { return k.GetNumberFreeRevive(); }, EventID::None},
        {ITEM_NAME::SUPPLY_BOX, 2, [](DataKeeper& k) { return k.GetNumberSupplyBox(); }, EventID::None},
    };
    for (const Case& c : cases) {
        ResetCounts();
        // The cases share one keeper, so each is judged by the difference: the crystal case of 50
        // runs on top of the 7 granted before it.
        int before = c.held(keeper());
        EXPECT_TRUE(player->AddReward(c.item, c.sum)) << ToString(c.item);
        EXPECT_EQ(c.held(keeper()) - before, c.sum) << ToString(c.item);
        if (c.post != EventID::None) {
            EXPECT_EQ(Posts(c.post), 1) << ToString(c.item);
        }
        // DAMAGE_BOOST is the gun booster, not a buff.
        EXPECT_EQ(keeper().GetBuffRemainTime("DAMAGE_BOOST"), 0);
    }
}

TEST_F(RewardGrant, SpendsAreReportedAndARefusedSpendIsNeither) {
    // Brings the purse to exactly 1000 through the keeper, not the player, so this step leaves no
    // entry in spent.
    keeper().AddGold(1000 - keeper().Gold());
    EXPECT_TRUE(player->AddReward(ITEM_NAME::GOLD_SMALL_AMOUNT, -300));
    EXPECT_EQ(keeper().Gold(), 700);
    EXPECT_EQ(spent[EventID::NOTI_SPEND_GOLD], std::vector<float>{300});
    EXPECT_EQ(Posts(EventID::UpdateGoldAndRuby), 1);

    ResetCounts();
    EXPECT_TRUE(player->AddGold(12.9f, false));
    // The purse takes whole gold and drops the fraction in both directions, 700 + 12 = 712 and
    // back to 700, while the reported spend keeps the full 12.9. With false as the second argument
    // no update is posted.
    EXPECT_EQ(keeper().Gold(), 712);
    EXPECT_TRUE(player->AddGold(-12.9f, false));
    EXPECT_EQ(keeper().Gold(), 700);
    EXPECT_EQ(spent[EventID::NOTI_SPEND_GOLD], std::vector<float>{12.9f});
    EXPECT_EQ(Posts(EventID::UpdateGoldAndRuby), 0);

    ResetCounts();
    EXPECT_FALSE(player->AddGold(-701, true));
    // One more than is held, whatever the save starts with, so the spend must be refused.
    EXPECT_FALSE(player->AddReward(ITEM_NAME::CRYSTAL_SMALL_AMOUNT, -(keeper().Crystal() + 1)));
    EXPECT_EQ(keeper().Gold(), 700);
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(Posts(EventID::UpdateGoldAndRuby), 0);
}

TEST_F(RewardGrant, PlayStateRules) {
    // PIECE stands for a piece still to be chosen: the constructor must replace it with another
    // item.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(UIReward(ITEM_NAME::PIECE, 1).itemReward, ITEM_NAME::PIECE);

    player->SetActiveBoost(BOOSTER_TYPE::GUN, true);
    player->SetActiveBoost(BOOSTER_TYPE::GUN, true);
    EXPECT_EQ(player->listBoosterUsed, std::vector<BOOSTER_TYPE>{BOOSTER_TYPE::GUN});
    EXPECT_TRUE(player->IsGunBoostActived());
    player->SetActiveBoost(BOOSTER_TYPE::GUN, false);
    EXPECT_TRUE(player->listBoosterUsed.empty());

    ResetCounts();
    player->SetCurrentShip(5); // not owned
    EXPECT_EQ(player->CurrentChosenShip().shipId, 0);
    // An unowned ship leaves ship 0 selected in both the player and the save, yet the pilot event
    // is still posted.
    EXPECT_EQ(keeper().CurrentSelectedShipId(), 0);
    EXPECT_EQ(Posts(EventID::SET_INFO_PILOT), 1);
    EXPECT_EQ(player->GetShipLevel(1), keeper().GetShipLevel(0));
}

TEST_F(RewardGrant, PlayDaysCountOncePerLocalDay) {
    int days = engine::SettingsStore::GetInt("totalPlayDay", 0);
    // The fixture's own start has counted today already, so a second Init on the same day adds
    // nothing.
    EXPECT_GE(days, 1);
    player->Init(); // same day
    EXPECT_EQ(engine::SettingsStore::GetInt("totalPlayDay", 0), days);
    int64_t midnight = Static::LocalMidnightInSecond();
    // Moves to one second past the next local midnight. At 03:30 local, for instance, that is
    // 86400 + 1 - 12600 = 73801 seconds.
    engine::WallClock::Advance(static_cast<double>(midnight + 86400 + 1 - Static::CurrentTimeInSecond()));
    player->Init();
    EXPECT_EQ(engine::SettingsStore::GetInt("totalPlayDay", 0), days + 1);

    // A count at the top of its range, as a player's settings file may hold it, stays there.
    engine::SettingsStore::SetInt("totalPlayDay", std::numeric_limits<int>::max());
    // A new day is needed here: on the same day Init would leave the count alone and the limit
    // would go untested.
    engine::WallClock::Advance(86400);
    player->Init();
    EXPECT_EQ(engine::SettingsStore::GetInt("totalPlayDay", 0), std::numeric_limits<int>::max());
}

TEST_F(RewardGrant, CampaignRewardsByLevelKindAndResult) {
    CampaignRewardConfig& rewards = UIConfig::Instance().GetCampaignRewardConfig();
    struct Kind {
        int level;
        float crystals, gold, pieces;
    };
    // Levels whose rows leave the piece count to the level's kind.
    for (Kind k : {Kind{32, 3, 3000, 3}, Kind{20, 2, 2000, 2}, Kind{22, 1, 0, 1}}) {
        EXPECT_EQ(rewards.GetSumRewardFromLevel2(k.level, ITEM_NAME::CRYSTAL_SMALL_AMOUNT), k.crystals);
        EXPECT_EQ(rewards.GetSumRewardFromLevel2(k.level, ITEM_NAME::GOLD_SMALL_AMOUNT), k.gold);
        EXPECT_EQ(rewards.GetSumRewardFromLevel2(k.level, ITEM_NAME::PIECE), k.pieces);
        EXPECT_EQ(rewards.GetSumRewardFromLevel2(k.level, ITEM_NAME::GOLD_BUFF), 0);
    }
    ITEM_NAME piece10 = UIConfig::Instance().GetLevelConfig().GetConfig(10)->rwPeice2Star;
    rewards.GetRewardLevel2(10);
    // Levels 10 and 2 go through the same order: ask for the level's rewards, write the win down,
    // then ask for the extras. The extras are judged with this win already counted.
    keeper().UpdateLevelProgress(10, true, 3);
    auto extras = rewards.GetRewardEndGame2(3, 10, false);
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[0].itemReward, piece10);
    EXPECT_EQ(extras[1], UIReward(ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 1));
    keeper().UpdateLevelProgress(10, true, 3);
    // The extras are paid for the first three-star win; a repeat or a later two-star win gives an
    // empty list.
    EXPECT_TRUE(rewards.GetRewardEndGame2(3, 10, false).empty());
    keeper().UpdateLevelProgress(10, true, 2);
    EXPECT_TRUE(rewards.GetRewardEndGame2(2, 10, false).empty());

    rewards.GetRewardLevel2(2);
    keeper().UpdateLevelProgress(2, true, 3);
    auto level2 = rewards.GetRewardEndGame2(3, 2, false);
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2[1], UIReward(ITEM_NAME::OVERLOAD_BOOST, 2));

    // Drops the sums, so the checks below compare which items are offered and in what order.
    auto kinds = [](const std::vector<UIReward>& list) {
        std::vector<ITEM_NAME> items;
        for (const auto& r : list)
            items.push_back(r.itemReward);
        return items;
    };
    ITEM_NAME piece20 = UIConfig::Instance().GetLevelConfig().GetConfig(20)->rwPeice2Star;
    const auto G = ITEM_NAME::GOLD_SMALL_AMOUNT, C = ITEM_NAME::CRYSTAL_SMALL_AMOUNT;
    EXPECT_EQ(kinds(rewards.GetRewardLevel2(20)), (std::vector<ITEM_NAME>{G, piece20, C}));
    keeper().UpdateLevelProgress(20, true, 1);
    // Each further star takes one reward off the front: gold with the first, the piece with the
    // second, the crystal with the third.
    EXPECT_EQ(kinds(rewards.GetRewardLevel2(20)), (std::vector<ITEM_NAME>{piece20, C}));
    keeper().UpdateLevelProgress(20, true, 2);
    EXPECT_EQ(kinds(rewards.GetRewardLevel2(20)), (std::vector<ITEM_NAME>{C}));
    keeper().UpdateLevelProgress(20, true, 3);
    EXPECT_TRUE(rewards.GetRewardLevel2(20).empty());
}
