/*
 * Drives a DataKeeper through ships, level results, daily and weekly stamps, tutorials, purchases
 * and count limits. Each test builds its own keeper from the fixture's Services() and reads
 * results back through getters, the keeper's documents or userData, the keyed copy that ships and
 * level results are mirrored into. Time comes from engine::WallClock, which the tests set or
 * advance, so steps depend on the clock left by those before them.
 */
#include "save_fixture.h"

#include <limits>

TEST_F(SaveFixture, ShipsUnlockUpgradeAndMirrorIntoTheUserData) {
    DataKeeper keeper(false, Services());
    keeper.AddUnlockShip(2, SHIP_NAME::REDTAIL);
    // Unlocking the same ship twice must not add a second row: the count of 2 is REDTAIL plus the
    // ship a new save starts with.
    keeper.AddUnlockShip(2, SHIP_NAME::REDTAIL);
    EXPECT_EQ(keeper.GetShipCount(), 2);
    EXPECT_EQ(keeper.GetShipInfo(SHIP_NAME::REDTAIL)->power, 102);
    EXPECT_TRUE(keeper.UpgradeShip(2));
    EXPECT_TRUE(keeper.EvolveShip(2));
    EXPECT_FALSE(keeper.UpgradeShip(5));
    EXPECT_EQ(keeper.GetShipLevel(2), 2);
    EXPECT_EQ(keeper.GetShipEvolve(2), 1);
    EXPECT_EQ(keeper.GetShipInfo(2)->power, 212);
    EXPECT_EQ(keeper.GetShipLevel(5), 0);
    EXPECT_EQ(keeper.GetTotalShipUpgradeLevels(), 3);
    EXPECT_EQ(userData.GetNodeStringValue("ship_REDTAIL", ""), "REDTAIL");
    EXPECT_EQ(userData.GetNodeIntValue("ship_REDTAIL_level", 0), 2);
    EXPECT_EQ(userData.GetNodeIntValue("ship_REDTAIL_evolve", 0), 1);
    EXPECT_EQ(userData.GetNodeIntValue("ship_REDTAIL_power", 0), 212);

    keeper.AddNewShipUnlocked(2);
    keeper.AddNewShipUnlocked(2);
    // Two adds leave two marks and each removal takes one, so the ship stops being new after the
    // second removal.
    keeper.RemoveNewShipUnlocked(2);
    EXPECT_TRUE(keeper.IsNewShip(2));
    keeper.RemoveNewShipUnlocked(2);
    EXPECT_FALSE(keeper.IsHasNewShip());
}

TEST_F(SaveFixture, LevelResultsCountStarsAndOpenLevels) {
    DataKeeper keeper(false, Services());
    keeper.UpdateLevelProgress(5, true, 2);
    // One starred row gives 1 + 1 = 2, although the level played was 5. The lost level 6 below
    // gets no stars and so does not move it.
    EXPECT_EQ(keeper.GetMaxLevel(), 2) << "starred rows are counted, not the highest level number";
    keeper.PlayLevel(5);
    keeper.UpdateLevelProgress(5, true, 1);
    EXPECT_EQ(keeper.GetStarRatingByLevel(5), 2) << "the best rating is kept";
    EXPECT_EQ(keeper.GetStarRatingCountByLevel(5, 1), 1) << "the lower result is still counted";
    EXPECT_EQ(keeper.GetStarRatingCountByLevel(5, 2), 1);
    EXPECT_EQ(keeper.GetLevelWinTime(5), 2);
    EXPECT_EQ(keeper.GetLevelPlayedTimes(5), 2);
    EXPECT_EQ(keeper.LastPlayedLevel(), 5);
    EXPECT_EQ(userData.GetNodeIntValue("zun_campaign_times_win_lv_5", 0), 2);
    EXPECT_EQ(userData.GetNodeIntValue("zun_campaign_star_lv_5", 0), 2);

    keeper.UpdateLevelProgress(6, false, 0);
    EXPECT_EQ(keeper.GetLevelWinTime(6), 0);
    EXPECT_EQ(keeper.GetMaxLevel(), 2);

    DataKeeper developer(false, Services());
    // Levels up to the given one get two stars each: 96 levels make 192 stars and open level 97.
    // Setting 10 afterwards lowers the progress again, to 10 * 2 = 20 stars.
    developer.SetCurrentPlayProgress(96);
    EXPECT_EQ(developer.GetMaxLevel(), 97);
    EXPECT_EQ(developer.playerData->totalStar, 192);
    developer.SetCurrentPlayProgress(10);
    EXPECT_EQ(developer.GetMaxLevel(), 11);
    EXPECT_EQ(developer.playerData->totalStar, 20);
    EXPECT_EQ(developer.LastPlayedLevel(), 10);

    // The answer tells whether the box had been used before, so the first use returns false.
    EXPECT_FALSE(keeper.UseLootBox(7));
    EXPECT_TRUE(keeper.UseLootBox(7));
    keeper.SaveHighestEndlessPassedWave(12);
    keeper.SaveHighestEndlessPassedWave(4);
    EXPECT_EQ(keeper.GetHighestEndlessPassedWave(), 12);
}

TEST_F(SaveFixture, DailyStampsAreLocalMidnights) {
    ScopedTimeZone zone("XYZ-7"); // seven hours east of UTC
    // 2024-03-10 20:30 UTC is 03:30 on 2024-03-11 at UTC+7.
    engine::WallClock::SetOverride(1710102600);
    // Stamps are on the local scale, UTC seconds plus the zone offset: 1710102600 + 25200 is 03:30
    // local, and taking off 12600 gives 1710115200, the start of that local day. The clock
    // overrides stay in UTC.
    int64_t localMidnight = 1710102600 + 7 * 3600 - (3 * 3600 + 30 * 60);
    DataKeeper keeper(false, Services());

    keeper.CreateNewDailyQuestTime();
    EXPECT_EQ(keeper.trackingData->dailyQuestCreateTime, localMidnight);
    keeper.trackingData->countSendGiftCode = 3;
    engine::WallClock::SetOverride(1710102600 + 86400 - 12600); // next local midnight
    // The comparison is strict: exactly 86400 seconds after the stamp the quests still stand, and
    // the gift code count with them. The weekly check below does the same at 604800 seconds.
    EXPECT_FALSE(keeper.IsRefreshDailyQuest());
    EXPECT_EQ(keeper.GetCountSendGiftCode(), 3);
    engine::WallClock::Advance(1);
    EXPECT_TRUE(keeper.IsRefreshDailyQuest()) << "one second after the next local midnight";
    EXPECT_EQ(keeper.GetCountSendGiftCode(), 0);

    engine::WallClock::SetOverride(1710102600);
    keeper.SaveWavePassEndless();
    keeper.CreateNewWeeklyQuestTime();
    EXPECT_EQ(keeper.trackingData->weeklyQuestCreateTime, localMidnight);
    EXPECT_EQ(keeper.GetWeeklyTotalPassedEndless(), 0);
    engine::WallClock::SetOverride(1710102600 - 12600 + 604800);
    EXPECT_FALSE(keeper.IsRefreshWeekyQuest());
    engine::WallClock::Advance(1);
    EXPECT_TRUE(keeper.IsRefreshWeekyQuest());

    engine::WallClock::SetOverride(1710102600);
    EXPECT_EQ(keeper.NumEndlessRewardReceived(), 0);
    EXPECT_EQ(keeper.GetEndlessRewardReceivedTime(), localMidnight);
    keeper.SaveEndlessRewardTimeReceived(10);
    // The list has six slots, so asking for 10 takes rewards 1 to 6 and stops. A 0 marks a slot
    // not taken and is left out of the number received.
    EXPECT_EQ(*keeper.EndlessRewardReceived(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keeper.NumEndlessRewardReceived(), 6);
    keeper.EndlessRewardReceived() = std::vector<int>{1, 0, 0, 0, 0, 0};
    keeper.SaveEndlessRewardTimeReceived(1);
    EXPECT_EQ(keeper.NumEndlessRewardReceived(), 1) << "an already taken reward is not taken again";
    engine::WallClock::SetOverride(1710102600 + 86400);
    EXPECT_EQ(keeper.NumEndlessRewardReceived(), 0) << "a new local day clears the rewards";
    EXPECT_EQ(keeper.GetEndlessRewardReceivedTime(), localMidnight + 86400);
}

TEST_F(SaveFixture, TutorialSuccessQueuesTheWayBackToTheCampaign) {
    DataKeeper keeper(false, Services());
    keeper.AddTutorialSuccess(TutorialData::Booster);
    keeper.AddTutorialSuccess(TutorialData::UpgradeShip);
    EXPECT_EQ(tutorialPosts, 0) << "tutorials are disabled";

    keeper.ChangeEnableTutorial(true);
    keeper.SetTutorialStep(4);
    keeper.AddTutorialSuccess(TutorialData::Booster);
    EXPECT_EQ(tutorialPosts, 0) << "Booster never queues the way back";
    keeper.AddTutorialSuccess(TutorialData::EvolveShip);
    // Newest first, with the way back put in front. UpgradeShip was queued while tutorials were
    // disabled, and the second Booster success added no second entry. Queueing the way back also
    // sets the step from 4 to 0.
    EXPECT_EQ(keeper.GetTutorialQueue(),
              (std::vector<TutorialData>{TutorialData::BackToCampaign, TutorialData::EvolveShip,
                                         TutorialData::UpgradeShip, TutorialData::Booster}));
    EXPECT_EQ(keeper.GetTutorialStep(), 0);
    EXPECT_EQ(tutorialPosts, 1);
    keeper.AddTutorialSuccess(TutorialData::Gacha);
    EXPECT_EQ(tutorialPosts, 1) << "the way back is queued once";
}

TEST_F(SaveFixture, TimersOffersAndPurchases) {
    DataKeeper keeper(false, Services());
    int64_t now = Static::CurrentTimeInSecond();
    EXPECT_TRUE(keeper.IsActiveSubscription()) << "a new save runs no subscription";
    keeper.CreateSubscriptionPackPurchaseTime();
    EXPECT_FALSE(keeper.IsActiveSubscription());
    engine::WallClock::Advance(86400 * 2 + 100);
    // Whole days count: 2 days and 100 seconds give 2. Collecting moves the start on by those two
    // days rather than to the present, so the 100 seconds still count towards the next bonus.
    EXPECT_EQ(keeper.NumberDayBonusSubscriptionPack(), 2);
    keeper.SetDayBonusSubscriptionPackWhenReceved();
    EXPECT_EQ(keeper.trackingData->subscriptionStartTime, now + 86400 * 2);
    EXPECT_EQ(keeper.NumberDayBonusSubscriptionPack(), 0);

    keeper.Purchase("month", 10, 2, 30);
    keeper.Purchase("month", 10, 2, 30);
    // Buying again while the pack runs adds to its expiry, 30 + 30 = 60 days from now, and the
    // payments add up to 2 + 2 = 4. Below, a length of 0 days is expired at once and -1 does not
    // expire.
    EXPECT_EQ(keeper.GetInappData("month")->expireTime, Static::CurrentTimeInSecond() + 60 * 86400);
    EXPECT_FLOAT_EQ(keeper.GetTotalPayment(), 4);
    keeper.Purchase("once", 1, 1, 0);
    EXPECT_TRUE(keeper.CheckExpiredPack("once"));
    keeper.Purchase("forever", 1, 1, -1);
    EXPECT_FALSE(keeper.CheckExpiredPack("forever"));

    keeper.CreateNewSupplyShopTime();
    Static::resetSupplyShopTime = 100;
    EXPECT_EQ(keeper.GetTimeRemainSupplyShopReset(), 14400) << "the period shown is fixed";
    engine::WallClock::Advance(101);
    EXPECT_TRUE(keeper.IsRefreshSupplyShop());
    // With the period at 14400 the 101 seconds passed are too few for a refresh. The setting is
    // static and outlives this test, so the 100 must not be left in it.
    Static::resetSupplyShopTime = 14400;
    EXPECT_FALSE(keeper.IsRefreshSupplyShop());

    keeper.AddGiftCodeReceved("ABC");
    keeper.AddGiftCodeReceved("XABC");
    keeper.AddGiftCodeReceved("Q");
    keeper.RemoveGiftCodeReceved("ABC");
    EXPECT_EQ(keeper.GetListGiftCodeReceved(), "XQ,") << "also the tail of a longer code";

    keeper.SetPlayerFbName("Ann");
    EXPECT_EQ(pilotInfoPosts, 1);
    keeper.trackingData->dailyGiftProgress.curDay = 15;
    EXPECT_EQ(keeper.GetCurDayDailyGift(), 0);
    EXPECT_EQ(keeper.CheckCanOfferStarterPack(-1), 0);
    EXPECT_EQ(keeper.CheckCanOfferStarterPack(2), 2);
    EXPECT_EQ(keeper.GetBravePackTime(false), 0);
    EXPECT_EQ(keeper.GetBravePackTime(true), Static::CurrentTimeInSecond());
    EXPECT_EQ(keeper.SetGetLevelShowRating(0), 0);
    EXPECT_EQ(keeper.SetGetLevelShowRating(9), 9);
    EXPECT_TRUE(keeper.SetGetStaterPack1stWinLevel(1));
    EXPECT_TRUE(keeper.SetGetStaterPack1stWinLevel(-1));
}

TEST_F(SaveFixture, CountsFromAPlayersFileStopAtTheTopOfTheirRange) {
    constexpr int kTop = std::numeric_limits<int>::max();
    DataKeeper keeper(false, Services());
    keeper.PlayLevel(1);
    keeper.UpdateLevelProgress(1, true, 3);
    LevelProgress& row = *keeper.GetLevelProgress(1);
    // One more on top of this value would overflow a signed int, so each counter has to stay where
    // it is. The calls above make the row first, which the dereference needs.
    row.totalPlayedTimes = row.winTimes = row.threeStarCount = kTop;
    keeper.playerProgress->sessionCount = kTop;
    keeper.trackingData->dailyGiftProgress.curDay = kTop;
    keeper.PlayLevel(1);
    keeper.UpdateLevelProgress(1, true, 3);
    keeper.NewSession();
    keeper.SaveCountReceiveDailiGift();
    EXPECT_EQ(row.totalPlayedTimes, kTop);
    EXPECT_EQ(row.winTimes, kTop);
    EXPECT_EQ(row.threeStarCount, kTop);
    EXPECT_EQ(keeper.GetSessionCount(), kTop);
    EXPECT_EQ(keeper.trackingData->dailyGiftProgress.curDay, kTop);
    keeper.playerData->gold = kTop;
    // Gold over the limit is cut to it and the call still returns true, unlike an overlarge spend,
    // which is refused.
    EXPECT_TRUE(keeper.AddGold(5));
    EXPECT_EQ(keeper.Gold(), kTop);
}
