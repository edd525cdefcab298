/*
 * Gathers play statistics into one shared collector and writes a session summary into the game
 * data. At static initialisation it registers Listen as a start step of the event dispatcher, and
 * Listen subscribes four groups of handlers that turn play events into calls on the collector. The
 * figures live for different spans: StartNewSession clears the session totals, while the enter
 * methods and EndlessPlay clear those of one visit or run. An exit method subtracts the time its
 * enter method noted, so enter has to come first. EndSession fixes the duration, then saves the
 * summary.
 */
#include "online/analytics/AnalyticDataCollector.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayEvents.h"
#include "data/types/PlayerEvents.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/analytics/PARAM_EVENT.h"
#include "online/analytics/PlayMode.h"

#include "engine/io/SettingsStore.h"

using engine::SettingsStore;

namespace {
// The summary finds a ship's key by adding its index to ship1_level, so that enumerator and the
// six after it have to stay consecutive in PARAM_EVENT.
constexpr int kShipsInSummary = 7;
// Works the same way from last_event_1: nine consecutive enumerators are needed.
constexpr int kRecentEventsInSummary = 9;

// Milestones of spending and box opening, with their settings-store keys.
constexpr int kGold10K = 10000, kGold30K = 30000, kCrystal20 = 20, kCrystal50 = 50;
constexpr int kBox5 = 5, kBox10 = 10, kBox50 = 50;
// Where picked-up gold, the victory's bonus and a box's gold come from.
constexpr int kCampaignSource = 2, kEndlessSource = 3, kBonusSource = 4, kBoxSource = 5;

// The level's record: what a campaign level or a ride goes through.
void ListenToLevel(EventDispatcher& bus, AnalyticDataCollector* self) {
    // The collector is a static that stays at one address, and a new level assigns over this
    // member instead of replacing the object, so the reference held by the handlers below stays
    // valid.
    AnalyticInGame& record = self->analIngame;
    bus.Subscribe<CampaignLevelStarted>(self, "analytics", [](const CampaignLevelStarted& e) {
        AnalyticDataCollector::PlayNewGame(0);
        // Puts a fresh record in place, so it has to run before the level's boosters, kills and
        // waves are reported; whatever was written earlier is dropped.
        AnalyticDataCollector::LevelStart(e.level);
        AnalyticsManager::LevelStart(e.level);
    });
    bus.Subscribe<BoostersChosen>(self, "analytics", [&record](const BoostersChosen& e) {
        record.booster_gunupgrade = e.gun;
        record.booster_shield = e.shield;
        record.booster_overload = e.overload;
    });
    bus.Subscribe<EnemyDeath>(self, "analytics",
                              [&record](const EnemyDeath& e) { record.KillEnemy(e.kind); });
    bus.Subscribe<CampaignWaveEnded>(self, "analytics", [&record](const CampaignWaveEnded& e) {
        record.SetBossMiniBossDuration(e.kind, e.seconds);
        record.PassWave();
    });
    bus.Subscribe<ShipDown>(self, "analytics", [&record](const ShipDown& e) {
        record.Die(e.wave);
        // The wave is recorded for each death, the phase only when it is above zero.
        if (e.bossPhase > 0)
            record.DieAtBossPhase(e.bossPhase);
    });
}

// The endless run's totals, and the gold of either mode.
void ListenToRun(EventDispatcher& bus, AnalyticDataCollector* self) {
    // Only counts the run as played. The run's own totals are cleared by EndlessPlay, when the
    // first wave is reported.
    bus.Subscribe<EndlessRunStarted>(self, "analytics",
                                     [](const EndlessRunStarted&) { AnalyticDataCollector::PlayNewGame(1); });
    bus.Subscribe<EndlessFirstWave>(
        self, "analytics", [](const EndlessFirstWave& e) { AnalyticDataCollector::EndlessPlay(e.wave); });
    bus.Subscribe<EndlessWaveLoaded>(
        self, "analytics", [](const EndlessWaveLoaded&) { AnalyticDataCollector::EndlessWavePass(); });
    bus.Subscribe<EndlessEnemyDied>(
        self, "analytics", [](const EndlessEnemyDied&) { AnalyticDataCollector::EndlessEnemyKill(); });
    bus.Subscribe<GoldPicked>(self, "analytics", [](const GoldPicked& e) {
        AnalyticDataCollector::EarnGold(e.endless ? kEndlessSource : kCampaignSource, e.value);
    });
}

// Translates where a currency came from into the collector's source. The Box case alone consults
// the crystals flag, which decides between gems and gold.
void Earned(const CurrencyEarned& e) {
    using A = AnalyticDataCollector;
    switch (e.from) {
    case CurrencyEarned::From::Campaign:
        A::EarnGold(Earn_gold::campaign, e.amount);
        break;
    case CurrencyEarned::From::Endless:
        A::EarnGold(Earn_gold::endless, e.amount);
        break;
    case CurrencyEarned::From::Bonus:
        A::EarnGold(kBonusSource, e.amount);
        break;
    case CurrencyEarned::From::Box:
        e.crystals ? A::EarnGem(Earn_crystal::gacha, e.amount) : A::EarnGold(kBoxSource, e.amount);
        break;
    }
}

// Comparisons become counts of 0 or 1. A RARE draw of GOLD_SMALL_AMOUNT with amount 200 reports 0,
// 1, 0 for the rarities, then 200 gold and 0 gems. For an item that is neither of the two
// currencies, both amounts are 0.
void DrawnFromBox(const BoxRewardDrawn& e) {
    AnalyticDataCollector::GachaGetItem(e.rarity == ITEM_TYPE::COMMON, e.rarity == ITEM_TYPE::RARE,
                                        e.rarity == ITEM_TYPE::EPIC,
                                        e.item == ITEM_NAME::GOLD_SMALL_AMOUNT ? e.amount : 0,
                                        e.item == ITEM_NAME::CRYSTAL_SMALL_AMOUNT ? e.amount : 0);
}

// What the player spends, the boxes and what is done with the ships.
void ListenToSpending(EventDispatcher& bus, AnalyticDataCollector* self) {
    using A = AnalyticDataCollector;
    bus.Subscribe<BoxesOpened>(self, "analytics", [](const BoxesOpened& e) {
        A::OpenlootBox(e.crystals, e.boxes, e.free, e.byAdvert);
    });
    bus.Subscribe<BoxRewardDrawn>(self, "analytics", DrawnFromBox);
    bus.Subscribe<BoosterBought>(self, "analytics",
                                 [](const BoosterBought& e) { A::SpentGold(Spent_gold::booster, e.price); });
    // Upgrade passes on a gold cost and no pieces; Evolve and Unlock pass on pieces, with gold and
    // gems as 0.
    bus.Subscribe<ShipImproved>(self, "analytics", [](const ShipImproved& e) {
        switch (e.kind) {
        case ShipImproved::Kind::Upgrade:
            A::UpgradeShip(e.goldCost, 0);
            break;
        case ShipImproved::Kind::Evolve:
            A::EvolveShip(0, 0, e.pieces);
            break;
        case ShipImproved::Kind::Unlock:
            A::UnlockShip(0, 0, e.pieces);
            break;
        }
    });
}

// What the end screens of a level and the pause menu report.
void ListenToEndScreens(EventDispatcher& bus, AnalyticDataCollector* self) {
    using A = AnalyticDataCollector;
    bus.Subscribe<ReviveTaken>(self, "analytics", [self](const ReviveTaken& e) {
        self->analIngame.Revive(e.byAdvert, e.free, e.price);
    });
    // Quitting a campaign level closes its record but does not reach EndCampaign, so it counts as
    // neither won nor lost.
    bus.Subscribe<LevelQuit>(self, "analytics", [](const LevelQuit& e) {
        if (e.endless)
            A::EndlessEnd(e.wave);
        else
            A::LevelEnd();
    });
    // A loss adds one to gamesLose; the zeros leave the gold, gem and star totals as they were.
    bus.Subscribe<CampaignLost>(self, "analytics", [](const CampaignLost&) {
        A::LevelEnd();
        A::EndCampaign(false, 0, 0, 0, 0);
    });
    bus.Subscribe<LevelWon>(self, "analytics", [](const LevelWon&) { A::LevelEnd(); });
    bus.Subscribe<CampaignWon>(self, "analytics", [](const CampaignWon& e) {
        A::EndCampaign(true, e.goldDrop, e.gold, e.gem, e.stars);
    });
    bus.Subscribe<CurrencyEarned>(self, "analytics", [](const CurrencyEarned& e) { Earned(e); });
    // The gold is tested for being present, not for being above zero, so a present 0 is still
    // stored. Without it the reward fields keep the zeros set by EndlessPlay.
    bus.Subscribe<EndlessRunEnded>(self, "analytics", [](const EndlessRunEnded& e) {
        A::EndlessEnd(e.wave);
        if (e.gold)
            A::RewardEndless(*e.gold, 0, 0);
    });
}
} // namespace

namespace {
// Every scene's bus, as it starts, carries what play tells to the analytics.
[[maybe_unused]] const bool kListening =
    (EventDispatcher::AddStartStep(&AnalyticDataCollector::Listen), true);
} // namespace

// Built on first use. The registration at static initialisation passes only the address of Listen,
// so it does not create the collector by itself.
AnalyticDataCollector& AnalyticDataCollector::Instance() {
    static AnalyticDataCollector collector;
    return collector;
}

AnalyticDataCollector::AnalyticDataCollector() = default;

// Runs once for each bus that starts. The instance is the same every time, so the totals carry on
// from one scene to the next.
void AnalyticDataCollector::Listen(EventDispatcher& bus) {
    ListenToLevel(bus, &Instance());
    ListenToRun(bus, &Instance());
    ListenToSpending(bus, &Instance());
    ListenToEndScreens(bus, &Instance());
}

// The one clock behind the start times and durations here. Durations are differences of two
// readings, so a change of the clock between them shows up in the result.
int64_t AnalyticDataCollector::Now() {
    return Static::CurrentTimeInSecond();
}

// Overwrites the counters in memory with the stored ones; a key not stored yet gives 0. The keys
// have to match those passed to FeedMilestone.
void AnalyticDataCollector::LoadMilestones() {
    open5GachaCount = SettingsStore::GetInt("open5gachacount", 0);
    open10GachaCount = SettingsStore::GetInt("open10gachacount", 0);
    open50GachaCount = SettingsStore::GetInt("open50gachacount", 0);
    spent20CrystalCount = SettingsStore::GetInt("spent20crystalcount", 0);
    spent50CrystalCount = SettingsStore::GetInt("spent50crystalcount", 0);
    spent10KGoldCount = SettingsStore::GetInt("spent10kgoldcount", 0);
    spent30KGoldCount = SettingsStore::GetInt("spent30kgoldcount", 0);
}

// Adds to a running counter and, once the milestone is reached, takes it off once and stores the
// remainder. With a milestone of 10000, a counter at 9500 fed 700 becomes 10200, then 200, and 200
// is written. Below the milestone the method returns early and the store is not touched.
void AnalyticDataCollector::FeedMilestone(int& counter, int milestone, const char* key, int amount) {
    counter += amount;
    if (counter < milestone)
        return;
    counter -= milestone;
    SettingsStore::SetInt(key, counter);
}

// Clears the session totals, notes the start time and reloads the milestone counters, which run
// across sessions. The figures of single visits, such as those of the map or the shop, are not
// touched here.
void AnalyticDataCollector::StartNewSession() {
    AnalyticDataCollector& a = Instance();
    a.goldRewarded = a.goldCollected = a.gemsRewared = a.starCollected = a.goldSpent = a.gemSpent = 0;
    a.upgradeTimes = a.viewVideosRevive = a.viewVideosGacha = a.viewVideosBonus = 0;
    a.gamePlayed = a.gamesWin = a.gamesLose = a.endlessPlayed = a.purchaseTimes = 0;
    a.gemsSpentTimes = a.goldSpentTimes = 0;
    a.sessionDuration = 0;
    a.sessionStartTime = Now();
    a.LoadMilestones();
}

void AnalyticDataCollector::EndSession() {
    AnalyticDataCollector& a = Instance();
    // Both fields have to be set before SaveSessionData, which writes sessionDuration into the
    // summary.
    a.sessionEndTime = Now();
    a.sessionDuration = a.sessionEndTime - a.sessionStartTime;
    SaveSessionData();
}

// Builds one JSON object from the saved progress and the session totals and hands it to the game
// data under kSummaryKey. Without game data or its keeper nothing is written. It reads the
// duration as it stands, which is 0 until EndSession has worked it out.
void AnalyticDataCollector::SaveSessionData() {
    GameData* data = GameData::Instance();
    if (!data || !data->dataKeeper)
        return;
    DataKeeper& keeper = *data->dataKeeper;
    const AnalyticDataCollector& a = Instance();
    // The ordered type keeps keys in the order they were inserted, so the sequence of put calls
    // below is the sequence in the summary.
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    auto put = [&summary](PARAM_EVENT key, auto value) { summary[std::string(ToString(key))] = value; };
    int maxLevel = keeper.GetMaxLevel();
    put(PARAM_EVENT::current_level, maxLevel);
    put(PARAM_EVENT::current_gold, keeper.Gold());
    put(PARAM_EVENT::current_gems, keeper.Crystal());
    put(PARAM_EVENT::current_stars, keeper.TotalStar());
    put(PARAM_EVENT::session_count, keeper.GetSessionCount());
    // Ship 0 goes under ship1_level and ship 6 under the sixth enumerator after it.
    for (int n = 0; n < kShipsInSummary; ++n)
        put(static_cast<PARAM_EVENT>(static_cast<int>(PARAM_EVENT::ship1_level) + n), keeper.GetShipLevel(n));
    put(PARAM_EVENT::gold_rewarded, a.goldRewarded);
    put(PARAM_EVENT::gold_collected, a.goldCollected);
    put(PARAM_EVENT::gems_rewarded, a.gemsRewared);
    put(PARAM_EVENT::stars_collected, a.starCollected);
    put(PARAM_EVENT::gold_spent, a.goldSpent);
    put(PARAM_EVENT::gems_spent, a.gemSpent);
    put(PARAM_EVENT::upgrade_times, a.upgradeTimes);
    put(PARAM_EVENT::duration_session, a.sessionDuration);
    put(PARAM_EVENT::view_videos_revive, a.viewVideosRevive);
    put(PARAM_EVENT::view_videos_gacha, a.viewVideosGacha);
    put(PARAM_EVENT::games_played, a.gamePlayed);
    put(PARAM_EVENT::games_win, a.gamesWin);
    put(PARAM_EVENT::games_lose, a.gamesLose);
    put(PARAM_EVENT::endless_played, a.endlessPlayed);
    put(PARAM_EVENT::purchase_times, a.purchaseTimes);
    put(PARAM_EVENT::gems_spent_times, a.gemsSpentTimes);
    put(PARAM_EVENT::gold_spent_times, a.goldSpentTimes);
    int lastGame = keeper.LastPlayedLevel();
    put(PARAM_EVENT::last_game, lastGame);
    put(PARAM_EVENT::last_game_played_times, keeper.GetLevelPlayedTimes(lastGame));
    put(PARAM_EVENT::max_level, maxLevel);
    put(PARAM_EVENT::max_level_played_times, keeper.GetLevelPlayedTimes(maxLevel));
    // Index 0 goes under last_event_1, index 8 under the eighth enumerator after it.
    for (int n = 0; n < kRecentEventsInSummary; ++n)
        put(static_cast<PARAM_EVENT>(static_cast<int>(PARAM_EVENT::last_event_1) + n),
            AnalyticsManager::GetRecentEventName(static_cast<size_t>(n)));
    put(PARAM_EVENT::view_videos_bonus, a.viewVideosBonus);
    data->AddValue(kSummaryKey, std::move(summary));
}

// Counts a started game under its mode; a number matching neither mode counts nothing.
void AnalyticDataCollector::PlayNewGame(int playMode) {
    if (playMode == static_cast<int>(PlayMode::campaign))
        ++Instance().gamePlayed;
    else if (playMode == static_cast<int>(PlayMode::endless))
        ++Instance().endlessPlayed;
}

void AnalyticDataCollector::EndCampaign(bool result, int goldCollected, int goldRewarded, int gemRewarded,
                                        int starCollected) {
    AnalyticDataCollector& a = Instance();
    // The conditional yields the counter itself, not a copy, so exactly one of the two goes up.
    ++(result ? a.gamesWin : a.gamesLose);
    // The parameters share their names with fields, so the fields have to be reached through the
    // instance.
    a.goldCollected += goldCollected;
    a.goldRewarded += goldRewarded;
    a.gemsRewared += gemRewarded;
    a.starCollected += starCollected;
}

// Replaces the whole record before starting it, so nothing of the previous level or endless run
// carries over.
void AnalyticDataCollector::LevelStart(int level) {
    AnalyticDataCollector& a = Instance();
    a.analIngame = AnalyticInGame();
    a.analIngame.StartLevel(level);
}

void AnalyticDataCollector::LevelEnd() {
    Instance().analIngame.EndLevel();
}

// Adds to the session total and counts one purchase. Zero and negative amounts are ignored, so
// they neither raise the count nor lower a milestone counter.
void AnalyticDataCollector::SpentGold(Spent_gold /*spentOn*/, int amount) {
    if (amount <= 0)
        return;
    AnalyticDataCollector& a = Instance();
    a.goldSpent += amount;
    ++a.goldSpentTimes;
    // Both counters take the full amount independently: from 0, spending 12000 leaves 2000 towards
    // the first and 12000 towards the second.
    FeedMilestone(a.spent10KGoldCount, kGold10K, "spent10kgoldcount", amount);
    FeedMilestone(a.spent30KGoldCount, kGold30K, "spent30kgoldcount", amount);
}

// Works as SpentGold does, with crystals and the milestones of 20 and 50.
void AnalyticDataCollector::SpentGem(Spent_crystal /*spentOn*/, int amount) {
    if (amount <= 0)
        return;
    AnalyticDataCollector& a = Instance();
    a.gemSpent += amount;
    ++a.gemsSpentTimes;
    FeedMilestone(a.spent20CrystalCount, kCrystal20, "spent20crystalcount", amount);
    FeedMilestone(a.spent50CrystalCount, kCrystal50, "spent50crystalcount", amount);
}

// The two flags are tested separately, so a call with both set raises both counters.
void AnalyticDataCollector::WatchVideo(bool isGacha, bool isRevive) {
    if (isGacha)
        ++Instance().viewVideosGacha;
    if (isRevive)
        ++Instance().viewVideosRevive;
}

// Counts the upgrade twice over: upgradeTimes for the session, which StartNewSession clears, and
// shipUpgradeTimes for the visit, which UpgradeEnter clears.
void AnalyticDataCollector::UpgradeShip(int goldCost, int gemCost) {
    AnalyticDataCollector& a = Instance();
    ++a.upgradeTimes;
    ++a.shipUpgradeTimes;
    a.upgradeGoldSpent += goldCost;
    a.upgradeGemsSpent += gemCost;
    // Gold also goes through SpentGold, which brings it into the session total and the milestones;
    // gemCost stays in the visit's total.
    if (goldCost >= 1)
        SpentGold(Spent_gold::upgrade, goldCost);
}

// The costs go into the totals of the upgrade visit only; goldSpent, gemSpent and the milestones
// are not fed from here.
void AnalyticDataCollector::UnlockShip(int goldCost, int gemCost, int pieceCost) {
    AnalyticDataCollector& a = Instance();
    ++a.shipUnlockTimes;
    a.upgradeGoldSpent += goldCost;
    a.upgradeGemsSpent += gemCost;
    a.upgradePiecesSpent += pieceCost;
}

// Same bookkeeping as UnlockShip, with its own count of evolutions.
void AnalyticDataCollector::EvolveShip(int goldCost, int gemCost, int pieceCost) {
    AnalyticDataCollector& a = Instance();
    ++a.shipEvolveTimes;
    a.upgradeGoldSpent += goldCost;
    a.upgradeGemsSpent += gemCost;
    a.upgradePiecesSpent += pieceCost;
}

// Opens a visit to the upgrade screen: its counts and costs start from zero, and the noted time is
// what UpgradeExit subtracts.
void AnalyticDataCollector::UpgradeEnter() {
    AnalyticDataCollector& a = Instance();
    a.shipUpgradeTimes = a.shipUnlockTimes = a.shipEvolveTimes = 0;
    a.upgradeGoldSpent = a.upgradeGemsSpent = a.upgradePiecesSpent = a.upgradeTrainTimes = 0;
    a.upgradeOnScreenDuration = 0;
    a.upgradeEnterTime = Now();
}

void AnalyticDataCollector::UpgradeExit() {
    Instance().upgradeOnScreenDuration = Now() - Instance().upgradeEnterTime;
}

void AnalyticDataCollector::StartViewShip() {
    Instance().viewShipStartTime = Now();
}

// Measured at the moment of the call and not stored, so repeated calls give growing values until
// StartViewShip is called again.
int64_t AnalyticDataCollector::GetViewShipDuration() {
    return Now() - Instance().viewShipStartTime;
}

// Clears the counts of the previous map visit and raises inMap, which stays set until ExitMap.
void AnalyticDataCollector::EnterMap() {
    AnalyticDataCollector& a = Instance();
    a.inmapDuration = 0;
    a.mapGoldSpent = a.mapGemSpent = a.mapScrollUp = a.mapScrollDown = a.pickLevel = a.hitClose = 0;
    a.pickModeEndless = a.pickModeBoss = a.pickModeEvent1 = 0;
    a.inMap = true;
    a.enterMapTime = Now();
}

void AnalyticDataCollector::ExitMap() {
    Instance().inMap = false;
    Instance().inmapDuration = Now() - Instance().enterMapTime;
}

void AnalyticDataCollector::EnterShop() {
    AnalyticDataCollector& a = Instance();
    GameData* data = GameData::Instance();
    // Notes the balances on entry. Without a keeper the two fields keep their earlier values,
    // while the entry time is still taken.
    if (data && data->dataKeeper) {
        a.goldEnterShop = data->dataKeeper->Gold();
        a.gemEnterShop = data->dataKeeper->Crystal();
    }
    a.shopEnterTime = Now();
}

void AnalyticDataCollector::ExitShop() {
    Instance().inShopDuration = Now() - Instance().shopEnterTime;
}

// Maps the tab the player came from to the entry point reported for it; a tab not listed counts as
// home.
DirectPoint AnalyticDataCollector::GetTabDirectpoint(TAB_TYPE tab) {
    switch (tab) {
    case TAB_TYPE::TAB_PLAY:
        return DirectPoint::nav_play;
    case TAB_TYPE::TAB_UPGRADE:
        return DirectPoint::nav_upgrade;
    case TAB_TYPE::TAB_QUEST:
        return DirectPoint::nav_quest;
    case TAB_TYPE::TAB_GACHA:
        return DirectPoint::nav_gacha;
    case TAB_TYPE::TAB_SHOP:
        return DirectPoint::nav_shop;
    default:
        return DirectPoint::home;
    }
}

void AnalyticDataCollector::EnterHome() {
    AnalyticDataCollector& a = Instance();
    a.swipeShipCount = 0;
    a.inHomeDuration = 0;
    a.enterHomeStartTime = Now();
    DirectPoint from = a.homeDirectPoint;
    // Splash, endless and backfrom_map are kept as set, since the last tab could not tell them
    // apart from ordinary navigation. Any other value is worked out again from lastTab: TAB_SHOP
    // gives nav_shop.
    if (from != DirectPoint::splash && from != DirectPoint::endless && from != DirectPoint::backfrom_map)
        a.homeDirectPoint = GetTabDirectpoint(lastTab);
}

void AnalyticDataCollector::ExitHome() {
    Instance().inHomeDuration = Now() - Instance().enterHomeStartTime;
}

// The switches of sound, music and control are counted per visit, so they start from zero here.
void AnalyticDataCollector::EnterSetting() {
    AnalyticDataCollector& a = Instance();
    a.soundOn = a.soundOff = a.musicOn = a.musicOff = a.controlA = a.controlB = 0;
    a.enterSettingTime = Now();
}

void AnalyticDataCollector::ExitSetting() {
    Instance().inSettingDuration = Now() - Instance().enterSettingTime;
}

void AnalyticDataCollector::ProfileEnter() {
    Instance().profileEnterTime = Now();
}

void AnalyticDataCollector::ProfileExit() {
    Instance().profileDuration = Now() - Instance().profileEnterTime;
}

// Begins the figures of an endless run, with a fresh in-game record as LevelStart does for a
// campaign level.
void AnalyticDataCollector::EndlessPlay(int startP) {
    AnalyticDataCollector& a = Instance();
    a.analIngame = AnalyticInGame();
    a.endlessDuration = 0;
    a.endlessWavePassed = a.endlessEnemyKilled = 0;
    a.endlessRewardGold = a.endlessRewardGem = a.endlessRewardPiece = 0;
    // The dead point starts equal to the start point, so until EndlessEnd sets it the run shows no
    // progress.
    a.endlessStartPoint = a.endlessDeadPoint = startP;
    a.endlessStartTime = Now();
}

// Reached both when the player quits an endless run and when the run ends; a second call
// overwrites the point and the duration.
void AnalyticDataCollector::EndlessEnd(int deadthPoint) {
    AnalyticDataCollector& a = Instance();
    a.endlessDeadPoint = deadthPoint;
    a.endlessDuration = Now() - a.endlessStartTime;
}

// Sets the rewards instead of adding to them, so the last call for a run is the one that counts.
void AnalyticDataCollector::RewardEndless(int gold, int gem, int piece) {
    AnalyticDataCollector& a = Instance();
    a.endlessRewardGold = gold;
    a.endlessRewardGem = gem;
    a.endlessRewardPiece = piece;
}

void AnalyticDataCollector::QuestEnter() {
    AnalyticDataCollector& a = Instance();
    a.inQuestDuration = 0;
    a.questGoldClaimed = a.questGemClaimed = a.dailyQuestFinished = a.weeklyQuestFinished = 0;
    a.questEnterTime = Now();
}

void AnalyticDataCollector::QuestExit() {
    Instance().inQuestDuration = Now() - Instance().questEnterTime;
}

// Each call counts one finished quest, daily or weekly, besides adding the gold. ClaimGemQuest
// raises the same counters, so a quest reported through both would count twice.
void AnalyticDataCollector::ClaimGoldQuest(bool isDaily, int gold) {
    AnalyticDataCollector& a = Instance();
    ++(isDaily ? a.dailyQuestFinished : a.weeklyQuestFinished);
    a.questGoldClaimed += gold;
}

void AnalyticDataCollector::ClaimGemQuest(bool isDaily, int gem) {
    AnalyticDataCollector& a = Instance();
    ++(isDaily ? a.dailyQuestFinished : a.weeklyQuestFinished);
    a.questGemClaimed += gem;
}

// Clears the figures of one visit. The x1 and x5 opening counts and the box milestones are not
// among them and run on.
void AnalyticDataCollector::EnterGacha() {
    AnalyticDataCollector& a = Instance();
    a.lootBoxOpened = a.gachaGemsSpent = a.lootBoxFree = a.lootBoxVideoAds = a.lootBoxGemCost = 0;
    a.normalItemGets = a.rareItemGet = a.epicItemGet = a.gachaGoldGet = a.gachaGemGet = 0;
    a.inGachaDuration = 0;
    a.enterGachaTime = Now();
}

void AnalyticDataCollector::ExitGacha() {
    Instance().inGachaDuration = Now() - Instance().enterGachaTime;
}

// Records one opening of one or more boxes. For five boxes at 40 gems, lootBoxOpened rises by 5,
// gachaGemsSpent by 40, and open_x5_box and lootBoxGemCost by 1 each.
void AnalyticDataCollector::OpenlootBox(int gemAmount, int boxCount, bool isFree, bool isAds) {
    AnalyticDataCollector& a = Instance();
    a.lootBoxOpened += boxCount;
    a.gachaGemsSpent += gemAmount;
    // Only openings of one or five boxes have a counter and a spending reason of their own. Gems
    // reach SpentGem from here, and not when the opening was paid by an advert.
    if (boxCount == 5 || boxCount == 1) {
        ++(boxCount == 5 ? a.open_x5_box : a.open_x1_box);
        if (gemAmount > 0 && !isAds)
            SpentGem(boxCount == 5 ? Spent_crystal::gacha_x5 : Spent_crystal::gacha_x1, gemAmount);
    }
    // Counts openings, not boxes, under a single heading; free is tested first, so a free opening
    // that is also marked as an advert counts as free.
    ++(isFree ? a.lootBoxFree : isAds ? a.lootBoxVideoAds : a.lootBoxGemCost);
    // All three counters take the same number of boxes: from 0, an opening of five brings the
    // first back to 0 and leaves 5 in the other two.
    FeedMilestone(a.open5GachaCount, kBox5, "open5gachacount", boxCount);
    FeedMilestone(a.open10GachaCount, kBox10, "open10gachacount", boxCount);
    FeedMilestone(a.open50GachaCount, kBox50, "open50gachacount", boxCount);
}

// Adds to the visit's totals, so the caller passes 0 for whatever the draw did not give.
void AnalyticDataCollector::GachaGetItem(int normalItem, int rareItem, int epicItem, int gold, int gem) {
    AnalyticDataCollector& a = Instance();
    a.normalItemGets += normalItem;
    a.rareItemGet += rareItem;
    a.epicItemGet += epicItem;
    a.gachaGoldGet += gold;
    a.gachaGemGet += gem;
}
