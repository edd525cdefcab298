/*
 * Drives the CheckLiveTime ticker through its one-second and one-minute cycles and checks what it
 * renews, withdraws, queues and announces. Two clocks are involved: stepping the host moves game
 * time, which makes the cycles run, while the pinned calendar clock moves only when a test sets or
 * advances it, and decides what has expired. A typical test therefore prepares the save, moves the
 * calendar clock, runs a cycle, and then reads the tracking data, the tutorial queue or the number
 * of events posted. The last test covers the offer countdown label, which withdraws its pack by
 * itself.
 */
#include "support/reward_fixture.h"

#include "core/Static.h"
#include "economy/CooldonwExistsTime.h"
#include "progression/quests/QuestKeeper.h"
#include "state/CheckLiveTime.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "support/ScopedTimeZone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// A local day start, and the same moment on the device's calendar clock in a zone seven hours east of
// UTC, so that local and UTC midnights are seven hours apart.
constexpr int64_t kLocalMidnight = 19675LL * 86400;
constexpr int64_t kZoneOffset = 7 * 3600;
// Local midnight is 17:00 UTC on the day before, so code that rounded to UTC days would get a
// different day start.
constexpr int64_t kUtcOfLocalMidnight = kLocalMidnight - kZoneOffset;

// Frames long enough that a cycle needs only a few hundred of them, short of the engine's cap.
constexpr double kFrame = 0.25;

} // namespace

// The real registry, save and play state, with the ticker made as the start-up makes it, a quest store,
// and the calendar clock pinned in a fixed time zone.
class Ticker : public RewardFixture {
protected:
    void SetUp() override {
        // In a POSIX zone string the sign counts hours west of UTC, so minus seven means seven
        // hours east, in agreement with kZoneOffset.
        zone.emplace("UTC-7");
        RewardFixture::SetUp();
        // Local noon, which is 05:00 UTC on the same date.
        engine::WallClock::SetOverride(kUtcOfLocalMidnight + 12 * 3600);
        data->questKeeper = std::make_shared<QuestKeeper>();
        ticker = engine::GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
        ticker->Init();
    }
    void TearDown() override {
        RewardFixture::TearDown();
        zone.reset();
    }

    // Runs one 60-second cycle of game time (and with it sixty 1-second cycles); the calendar clock
    // stands where the test put it.
    void RunMinute() { host.StepSeconds(61, kFrame); }
    // Longer than a one-second cycle, so at least one completes wherever the previous run stopped.
    void RunSecond() { host.StepSeconds(1.5, kFrame); }
    // Takes seconds on the local calendar and stores the UTC moment: 10:00 local becomes 03:00
    // UTC.
    void SetLocalTime(int64_t local) { engine::WallClock::SetOverride(local - kZoneOffset); }
    TrackingData& tracking() { return *keeper().trackingData; }

    CheckLiveTime* ticker = nullptr;
    // An optional, so that the zone can start before the base SetUp and end after the base
    // TearDown, which still runs in the pinned zone.
    std::optional<testsupport::ScopedTimeZone> zone;
};

TEST_F(Ticker, IsTheStartUpsOneTickerAcrossScenes) {
    EXPECT_EQ(CheckLiveTime::Instance(), ticker);
    EXPECT_EQ(ticker->listBuff, (std::vector<std::string>{"HERO_GALAXY", "BRAVE_PILOT", "GOLD_BOOST"}));
    // A second ticker made later must not take over: the lookup has to return the first one after
    // a frame and after a scene change.
    auto* copy = engine::GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
    (void)copy;
    host.Step();
    EXPECT_EQ(CheckLiveTime::Instance(), ticker);
    host.LoadScene("Empty");
    EXPECT_EQ(CheckLiveTime::Instance(), ticker);
}

TEST_F(Ticker, MinuteCycleRunsOnGameTimeAndAlwaysRedrawsBuffs) {
    ResetCounts();
    host.StepSeconds(59, kFrame);
    EXPECT_EQ(Posts(EventID::UPDATE_BUFF), 0);
    host.StepSeconds(2, kFrame);
    EXPECT_EQ(Posts(EventID::UPDATE_BUFF), 1) << "posted with no buff held";

    // At normal speed 130 seconds would complete two cycles; at time scale 0 they add nothing to
    // game time.
    engine::Time::setTimeScale(0);
    host.StepSeconds(130, kFrame);
    EXPECT_EQ(Posts(EventID::UPDATE_BUFF), 1) << "a paused game stops the ticker";
    engine::Time::setTimeScale(1);
    // Game time stood at 61 seconds, so this run ends at 122 and passes just one more minute mark,
    // at 120.
    RunMinute();
    EXPECT_EQ(Posts(EventID::UPDATE_BUFF), 2);
}

TEST_F(Ticker, DailyQuestsRefreshAtTheFirstSecondOfTheLocalDay) {
    SetLocalTime(kLocalMidnight + 10 * 3600);
    keeper().CreateNewDailyQuestTime();
    ASSERT_EQ(tracking().dailyQuestCreateTime, kLocalMidnight);

    // 23:59:00 and exactly midnight both keep the old stamp, because the day must be exceeded and
    // not just reached.
    for (int64_t local : {kLocalMidnight + 86340, kLocalMidnight + 86400}) {
        SetLocalTime(local);
        RunMinute();
        EXPECT_EQ(tracking().dailyQuestCreateTime, kLocalMidnight) << "local " << local - kLocalMidnight;
    }
    SetLocalTime(kLocalMidnight + 86401);
    RunMinute();
    // The new stamp is the start of the new day, not the moment of the refresh one second later.
    EXPECT_EQ(tracking().dailyQuestCreateTime, kLocalMidnight + 86400);
}

TEST_F(Ticker, ReviveOfferWindowIsRenewedWhenAnHourOld) {
    int64_t start = Static::CurrentTimeInSecond();
    RunMinute();
    ASSERT_EQ(tracking().offersReviveCreateTime, start) << "a save without a window gets one";
    keeper().CountRevivePerHour();

    engine::WallClock::Advance(3599);
    RunMinute();
    EXPECT_EQ(tracking().offersReviveCreateTime, start);
    EXPECT_EQ(keeper().GetSumRevivePerHour(), 1);

    // The age is now exactly 3600 seconds, which is enough here, unlike the daily quests, which
    // need one second more. The renewal stamps the current time and clears the revive count.
    engine::WallClock::Advance(1);
    RunMinute();
    EXPECT_EQ(tracking().offersReviveCreateTime, start + 3600);
    EXPECT_EQ(keeper().GetSumRevivePerHour(), 0);

    // A clock set back waits until the stamp is passed again.
    engine::WallClock::Advance(-7200);
    // The clock now reads start - 3600, which makes the age of the stamp -7200 seconds, so nothing
    // is renewed.
    RunMinute();
    EXPECT_EQ(tracking().offersReviveCreateTime, start + 3600);
}

TEST_F(Ticker, OfferPacksAreWithdrawnOnceTheirCycleIsOver) {
    // Member pointers let one loop run the same steps on five packs that differ only in their
    // methods, stamp field and period in seconds.
    struct Case {
        const char* pack;
        void (DataKeeper::*create)();
        int (DataKeeper::*offer)(int);
        int TrackingData::*stamp;
        int period;
    };
    const Case cases[] = {
        {"BravePack", &DataKeeper::CreateBravePackTime, &DataKeeper::CheckCanOfferBravePack,
         &TrackingData::BravePackCreateTime, 604800},
        {"EvolveEpic", &DataKeeper::CreateEvolveEpicShipPackTime, &DataKeeper::CheckCanOfferEvolveEpic,
         &TrackingData::EvolveEpicShipPackCreateTime, 432000},
        {"EvolveRare", &DataKeeper::CreateEvolveRareShipPackTime, &DataKeeper::CheckCanOfferEvolveRare,
         &TrackingData::EvolveRareShipPackCreateTime, 432000},
        {"Enhancement", &DataKeeper::CreateEnhancementPackTime, &DataKeeper::CheckCanOfferEnhancement,
         &TrackingData::EnhancementPackCreateTime, 259200},
        {"SurvivalKit", &DataKeeper::CreateSurvivalKitPackTime, &DataKeeper::CheckCanOfferSurvivalKit,
         &TrackingData::SurvivalKitPackCreateTime, 86400},
    };
    for (const Case& c : cases) {
        DataKeeper& k = keeper();
        (k.*c.create)();
        (k.*c.offer)(1);
        // Read after the pack is created, so the time that earlier cases added to the clock does
        // not matter. An argument of 1 turned the offer on; -1 below reads it without changing it.
        int start = tracking().*c.stamp;
        engine::WallClock::Advance(c.period);
        RunSecond();
        EXPECT_EQ((k.*c.offer)(-1), 1) << c.pack << " exactly one cycle old is still offered";
        EXPECT_EQ(tracking().*c.stamp, start) << c.pack;
        // One second past the period the offer is withdrawn and the stamp moves to the current
        // time, start + period + 1.
        engine::WallClock::Advance(1);
        RunSecond();
        EXPECT_EQ((k.*c.offer)(-1), 0) << c.pack;
        EXPECT_EQ(tracking().*c.stamp, start + c.period + 1) << c.pack;
    }
    // A pack that was never offered has no stamp and stays without one.
    EXPECT_EQ(keeper().GetStarterPackTime(false), 0);
}

TEST_F(Ticker, TutorialQueueFollowsProgressAndAnnouncesItsFirstEntry) {
    keeper().ChangeEnableTutorial(true);
    keeper().AddGold(1000000);
    for (int level = 1; level <= 2; ++level)
        keeper().UpdateLevelProgress(level, true, 3);
    RunSecond();
    EXPECT_TRUE(keeper().GetTutorialQueue().empty()) << "max level 3 is one short of the upgrade tutorial";

    // Passing level 3 raises the max level to 4, the one condition that was still unmet.
    keeper().UpdateLevelProgress(3, true, 3);
    ResetCounts();
    RunSecond();
    EXPECT_EQ(keeper().GetTutorialQueue(), std::vector<TutorialData>{TutorialData::UpgradeShip});
    EXPECT_EQ(Posts(EventID::UPDATE_STATE_TUTORIAL), 1);

    // With a tutorial finished and the queue emptied, a first-only tutorial joins silently, while one
    // that always announces itself does so.
    auto finish = [this](TutorialData tutorial) {
        keeper().AddTutorialSuccess(tutorial);
        // The queue is returned by reference, so this empties the keeper's own queue.
        keeper().GetTutorialQueue().clear();
    };
    finish(TutorialData::UpgradeShip);
    for (int level = 4; level <= 12; ++level)
        keeper().UpdateLevelProgress(level, true, 3);
    ResetCounts();
    RunSecond();
    EXPECT_EQ(keeper().GetTutorialQueue(), std::vector<TutorialData>{TutorialData::Gacha});
    EXPECT_EQ(Posts(EventID::UPDATE_STATE_TUTORIAL), 0);

    finish(TutorialData::Gacha);
    // The amount is a difference, which brings ship 2 to exactly 10 pieces whatever it held
    // before.
    ASSERT_TRUE(player->AddShipPiece(2, 10 - player->GetShipPieceQuantity(2), false));
    ResetCounts();
    RunSecond();
    EXPECT_EQ(keeper().GetTutorialQueue(), std::vector<TutorialData>{TutorialData::UnlockShip});
    // The setting holds the id of the ship to unlock; the default of -1 would show that it was
    // never written.
    EXPECT_EQ(engine::SettingsStore::GetInt("tut_unlock", -1), 2);
    EXPECT_EQ(Posts(EventID::UPDATE_STATE_TUTORIAL), 1);
}

TEST_F(Ticker, EvolveDotCountsShipsBelowTheirLastStage) {
    keeper().SetCurrentLevelUnlock(Static::maxLevel);
    const UpgradeShip* row = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(0);
    ASSERT_TRUE(row);
    // The stages tried below depend on this limit: 2 is one short of it and counts, 3 has reached
    // it and does not.
    ASSERT_EQ(row->max_evolve, 3);
    ASSERT_TRUE(player->AddShipPiece(0, 80 - player->GetShipPieceQuantity(0), false));

    for (auto [stage, counts] : {std::pair{2, true}, std::pair{3, false}}) {
        keeper().GetShipInfo(0)->evolve = stage;
        ResetCounts();
        ticker->ShowNotiCanEvolve();
        bool listed = std::find(ticker->listIdShipCanEvolve.begin(), ticker->listIdShipCanEvolve.end(), 0) !=
                      ticker->listIdShipCanEvolve.end();
        EXPECT_EQ(listed, counts) << "stage " << stage;
        // The event is posted in both cases, so listeners also hear when the ship no longer
        // counts.
        EXPECT_EQ(Posts(EventID::NOTI_CAN_EVOLVE), 1);
    }
    // The loop left the ship at its last stage; at 2 it can evolve again.
    keeper().GetShipInfo(0)->evolve = 2;
    ticker->ShowNotiCanEvolve();
    EXPECT_TRUE(ticker->canUnlockOrEvolve);
    // Viewing does not change the ship, which still qualifies; it only keeps the next recount from
    // lighting the dot. HasShipEvolve undoes that.
    ticker->SetViewedShipCanEvolve();
    ticker->ShowNotiCanEvolve();
    EXPECT_FALSE(ticker->canUnlockOrEvolve) << "the player has seen them all";
    ticker->HasShipEvolve();
    ticker->ShowNotiCanEvolve();
    EXPECT_TRUE(ticker->canUnlockOrEvolve);
}

TEST_F(Ticker, ASpendingQuestLightsTheDotButIsNotAnnouncedInALevel) {
    auto spend = std::make_shared<IQuest>();
    spend->isFinish = true;
    spend->strTypeQuest = "SPEND";
    data->questKeeper->listDailyQuest = {spend};
    // Stays empty until the event arrives, which tells a missing post apart from one that carries
    // false.
    std::optional<bool> posted;
    EventDispatcher::Instance()->RegisterListener(
        EventID::HasFinishQuest, EventDispatcher::Callback(this, "dot", [&posted](const std::any& v) {
            posted = std::any_cast<bool>(v);
        }));

    ticker->ShowNotiFinishQuest();
    EXPECT_TRUE(ticker->hasFinishDailyQuest);
    EXPECT_FALSE(ticker->hasFinishAchievement);
    EXPECT_EQ(posted, true);
    EXPECT_TRUE(ticker->GetFinishDailyQuestInGame().empty());

    keeper().ChangeEnableTutorial(true);
    for (int level = 1; level <= 10; ++level)
        keeper().UpdateLevelProgress(level, true, 3);
    RunSecond();
    // A reference to the keeper's queue, so the count at the end sees what the later cycle adds.
    const auto& queue = keeper().GetTutorialQueue();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), TutorialData::DailyQuest), 0);

    // Only the type changes and the quest stays finished, so the type alone decides whether it is
    // announced in a level and queues the tutorial.
    data->questKeeper->listDailyQuest[0]->strTypeQuest = "KILLER";
    EXPECT_EQ(ticker->GetFinishDailyQuestInGame().size(), 1u);
    RunSecond();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), TutorialData::DailyQuest), 1);
}

TEST_F(Ticker, OfferLabelCountsDownThenWithdrawsTheEvolvePack) {
    auto* packObject = engine::GameObject::Create("EvolvePack");
    auto* pack = packObject->AddComponent<ItemCrystalsPacksData>();
    pack->typeCrystalsPacks = TypeCrystalsPacks::EvolvePackRareShip;
    // Counted in hours: after 3600 of the 7200 seconds the label must show 3600 left.
    pack->time_exists = 2;
    auto* labelObject = engine::GameObject::Create("Countdown");
    auto* label = labelObject->AddComponent<engine::Text>();
    auto* countdown = labelObject->AddComponent<CooldonwExistsTime>();
    countdown->itemCrystalsPacksData = pack;
    int redraws = 0;
    countdown->shopCrystalSupplyController = [&redraws] { ++redraws; };
    keeper().CreateEvolveRareShipPackTime();
    keeper().CheckCanOfferEvolveRare(1);
    keeper().GetSetShipIdCurrentEvolveRarePack(2);

    engine::WallClock::Advance(3600);
    host.Step();
    EXPECT_EQ(label->text(), Static::FormatTimeLong(3600));
    EXPECT_TRUE(packObject->activeSelf());

    engine::WallClock::Advance(3600);
    // The two hours are now used up exactly, and the label withdraws the pack without the extra
    // second that the ticker waits for. Three frames give a repeated withdrawal the chance to show
    // up in the redraw count.
    host.Step(3);
    EXPECT_FALSE(packObject->activeSelf());
    EXPECT_EQ(keeper().CheckCanOfferEvolveRare(-1), 0);
    EXPECT_EQ(keeper().GetSetShipIdCurrentEvolveRarePack(1000), -1);
    EXPECT_EQ(redraws, 1) << "withdrawn once, not on every frame after";
}
