/*
 * Reports play, spending and revives to AnalyticDataCollector and checks what it counts and what
 * it stores. Its static calls add to one shared instance, so the tests that read that instance's
 * counters begin with StartNewSession. Losing focus turns the counters into a summary in the user
 * data, while spending milestones go to the settings store as they are passed. AnalyticInGame
 * keeps the record of a single level and can also be tested alone.
 */
#include "online/analytics/AnalyticDataCollector.h"
#include "online/analytics/AnalyticsManager.h"
#include "support/FakeAdvertNetwork.h"
#include "support/reward_fixture.h"

#include "core/Static.h"
#include "data/save/UserDataMap.h"
#include "online/platform/AdsManager.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"

#include <string>
#include <vector>

namespace {
// The summary as "ud.txt" holds it on disk.
UserDataMap::Json StoredSummary() {
    // A new map loaded from the file sees what was really written, not what the running game holds
    // in memory. A summary that was never stored comes back as null.
    UserDataMap map;
    map.Load(Static::strPathSavedData());
    return map.GetNode(AnalyticDataCollector::kSummaryKey);
}

struct Analytics : RewardFixture {
    // The recent events are static and outlive a test; leftovers would show up in the last_event
    // entries of the summary.
    void SetUp() override {
        RewardFixture::SetUp();
        AnalyticsManager::recentEvents.clear();
    }
};
} // namespace

TEST_F(Analytics, EachFocusLossWritesTheSessionSummaryToTheUserData) {
    AnalyticDataCollector::PlayNewGame(0);
    AnalyticDataCollector::EndCampaign(true, 120, 300, 2, 3);
    // Becomes the session's duration, since nothing else moves the clock between the start and the
    // loss of focus.
    engine::WallClock::Advance(40);
    engine::Application::NotifyFocus(false);

    UserDataMap::Json summary = StoredSummary();
    ASSERT_TRUE(summary.is_object());
    // The order is part of the check, because the lists are compared element by element. A key
    // added to the summary has to be added here at the same place.
    const std::vector<std::string> keys = {"current_level",
                                           "current_gold",
                                           "current_gems",
                                           "current_stars",
                                           "session_count",
                                           "ship1_level",
                                           "ship2_level",
                                           "ship3_level",
                                           "ship4_level",
                                           "ship5_level",
                                           "ship6_level",
                                           "ship7_level",
                                           "gold_rewarded",
                                           "gold_collected",
                                           "gems_rewarded",
                                           "stars_collected",
                                           "gold_spent",
                                           "gems_spent",
                                           "upgrade_times",
                                           "duration_session",
                                           "view_videos_revive",
                                           "view_videos_gacha",
                                           "games_played",
                                           "games_win",
                                           "games_lose",
                                           "endless_played",
                                           "purchase_times",
                                           "gems_spent_times",
                                           "gold_spent_times",
                                           "last_game",
                                           "last_game_played_times",
                                           "max_level",
                                           "max_level_played_times",
                                           "last_event_1",
                                           "last_event_2",
                                           "last_event_3",
                                           "last_event_4",
                                           "last_event_5",
                                           "last_event_6",
                                           "last_event_7",
                                           "last_event_8",
                                           "last_event_9",
                                           "view_videos_bonus"};
    std::vector<std::string> written;
    for (const auto& [key, value] : summary.items())
        written.push_back(key);
    EXPECT_EQ(written, keys);
    EXPECT_EQ(summary["games_played"], 1);
    EXPECT_EQ(summary["games_win"], 1);
    // The third argument of EndCampaign above.
    EXPECT_EQ(summary["gold_rewarded"], 300);
    EXPECT_EQ(summary["duration_session"], 40);
    EXPECT_EQ(summary["ship1_level"], keeper().GetShipLevel(0));
    EXPECT_EQ(summary["current_gold"], keeper().Gold());
    // The text "null", not a JSON null: an empty slot is still written as a string.
    EXPECT_EQ(summary["last_event_1"], "null") << "nothing produces the recent events";
    EXPECT_EQ(summary["last_event_9"], "null");

    // Focus back and lost again: the whole run's totals once more, with the longer duration.
    engine::Application::NotifyFocus(true);
    AnalyticDataCollector::EndCampaign(false, 0, 0, 0, 0);
    engine::WallClock::Advance(20);
    engine::Application::NotifyFocus(false);
    // The first summary is a copy and does not follow the file, so it has to be read again.
    summary = StoredSummary();
    // 40 + 20: regaining focus does not restart the session, and the win counted before the first
    // loss of focus is still there below.
    EXPECT_EQ(summary["duration_session"], 60);
    EXPECT_EQ(summary["games_lose"], 1);
    EXPECT_EQ(summary["games_win"], 1);
}

TEST_F(Analytics, NoSummaryIsWrittenWhileAVideoIsOnScreen) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.SetVideoReady(true);
    // Keeps the video up for the rest of the test, so the loss of focus falls while it is showing.
    // The reward callback can stay empty because no answer comes.
    net.outcome = FakeAdvertNetwork::Outcome::NeverAnswers;
    FakeAdvertNetwork::Manager().ShowRewardVideoAds({});
    engine::Application::NotifyFocus(false);
    EXPECT_TRUE(StoredSummary().is_null());
}

TEST_F(Analytics, SpendingMilestonesDropOnceAndAreStoredOnlyWhenPassed) {
    AnalyticDataCollector::StartNewSession();
    // One spending feeds several counters. 25000 passes the 10000 mark, which is taken off once to
    // leave 15000, but stays below 30000, so that counter keeps the full amount.
    AnalyticDataCollector::SpentGold(Spent_gold::booster, 25000);
    AnalyticDataCollector& a = AnalyticDataCollector::Instance();
    EXPECT_EQ(a.spent10KGoldCount, 15000) << "one drop of 10000, not two";
    // The default of -1 tells a missing key from a stored number, including a stored 0 further
    // down.
    EXPECT_EQ(engine::SettingsStore::GetInt("spent10kgoldcount", -1), 15000);
    EXPECT_EQ(a.spent30KGoldCount, 25000);
    EXPECT_FALSE(engine::SettingsStore::HasKey("spent30kgoldcount")) << "not passed, not written";
    EXPECT_EQ(a.goldSpent, 25000);
    AnalyticDataCollector::SpentGold(Spent_gold::booster, 0);
    EXPECT_EQ(a.goldSpentTimes, 1) << "nothing for a zero amount";

    // Five boxes for crystals, without a video.
    AnalyticDataCollector::OpenlootBox(50, 5, false, false);
    // Five boxes opened together are one x5 opening, yet five towards the gacha milestones.
    EXPECT_EQ(a.open_x5_box, 1);
    EXPECT_EQ(a.gemSpent, 50);
    // Stays at 1 for a price of 50, so it counts purchases and not crystals.
    EXPECT_EQ(a.lootBoxGemCost, 1);
    // 5 - 5 = 0: reaching a milestone exactly counts as passing it, and the remainder 0 is stored.
    // The same holds for the 50 crystals below, while five boxes leave the milestone of ten
    // unpassed.
    EXPECT_EQ(a.open5GachaCount, 0);
    EXPECT_EQ(engine::SettingsStore::GetInt("open5gachacount", -1), 0);
    EXPECT_EQ(a.open10GachaCount, 5);
    EXPECT_EQ(a.spent50CrystalCount, 0);
}

TEST_F(Analytics, AShipLevelUpCountsItsGoldOnce) {
    AnalyticDataCollector::StartNewSession();
    AnalyticDataCollector::UpgradeEnter();
    keeper().SetCurrentLevelUnlock(Static::maxLevel);
    player->AddGold(1000000, false);
    // Read after the gold was added, so the difference below is the price alone and the test needs
    // no price table.
    int gold = keeper().Gold();
    ASSERT_TRUE(player->UpgradeShip(keeper().CurrentSelectedShipId(), false));
    int price = gold - keeper().Gold();
    // With a free upgrade the comparisons below would hold even if nothing had been counted.
    ASSERT_GT(price, 0);
    AnalyticDataCollector& a = AnalyticDataCollector::Instance();
    // The price appears in the total and in the upgrade share, but as one spending. Passing it to
    // the total from two places would double both this sum and the number of times.
    EXPECT_EQ(a.goldSpent, price);
    EXPECT_EQ(a.upgradeGoldSpent, price);
    EXPECT_EQ(a.goldSpentTimes, 1);
}

TEST(AnalyticRecord, LevelTypesDeathsAndBossPhases) {
    struct Case {
        int level;
        const char* type;
    };
    // 4 and 12 give a miniboss, while 16, also a multiple of four, gives a boss, so the boss
    // levels must take precedence.
    for (Case c : {Case{12, "miniboss"}, Case{16, "boss"}, Case{13, "normal"}, Case{4, "miniboss"}}) {
        AnalyticInGame record;
        record.StartLevel(c.level);
        EXPECT_EQ(record.levelType, c.type) << c.level;
    }
    AnalyticInGame record;
    record.StartLevel(3);
    // Five deaths for four places. The counter stops together with the list, and a second death in
    // the same wave takes a place of its own.
    for (int wave : {2, 5, 5, 7, 9})
        record.Die(wave);
    EXPECT_EQ(record.deadCount, 4);
    EXPECT_EQ(record.deathPoints, (std::array<int, 4>{2, 5, 5, 7})) << "the fifth death is not kept";
    // StartLevel enters phases 1 to 4 with zero, so they are present even when nobody died there.
    EXPECT_EQ(record.bossDeadPhases, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    record.DieAtBossPhase(2);
    record.DieAtBossPhase(6);
    EXPECT_EQ(record.bossDeadPhases[2], 1);
    EXPECT_EQ(record.bossDeadPhases[6], 1) << "a later phase gets its own counter";
}

TEST_F(Analytics, RevivesCountVideosAndCrystals) {
    AnalyticDataCollector::StartNewSession();
    AnalyticDataCollector::LevelStart(5);
    // A reference to the live record, so each Revive below changes both this level's record and
    // the session's counters.
    AnalyticInGame& record = AnalyticDataCollector::Instance().analIngame;
    record.Revive(true, false, 0);
    record.Revive(false, false, 2);
    record.Revive(false, false, 3);
    EXPECT_EQ(record.revive_times, 3);
    EXPECT_EQ(record.revive_ads, 1);
    // 2 + 3: the level's record adds up every price, unlike the session's crystal count below.
    EXPECT_EQ(record.revive_gem, 5);
    EXPECT_EQ(AnalyticDataCollector::Instance().viewVideosRevive, 1);
    EXPECT_EQ(AnalyticDataCollector::Instance().gemSpent, 2) << "only prices of 1, 2 or 4 are spendings";
}
