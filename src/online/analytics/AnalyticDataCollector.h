#pragma once

#include "data/types/TabType.h"
#include "online/analytics/AnalyticInGame.h"
#include "online/analytics/DirectPoint.h"
#include "online/analytics/Earn_crystal.h"
#include "online/analytics/Earn_gold.h"
#include "online/analytics/Spent_crystal.h"
#include "online/analytics/Spent_gold.h"

#include <cstdint>

class EventDispatcher;

// The analytics bookkeeping: the session's totals, counters of each visit to a screen, the record of the
// level or endless run in play and the spending and box milestones. At each focus loss the totals become
// the session summary in the user-data map. Nothing leaves the device. One object for the whole process;
// every operation may be called on the class or on `Instance()`.
class AnalyticDataCollector {
public:
    static AnalyticDataCollector& Instance();
    // Records the facts of play posted on the bus from now on; done for every scene's bus as it starts.
    static void Listen(EventDispatcher& bus);

    // The summary's key in the user-data map.
    static constexpr const char* kSummaryKey = "sessionenddata";

    // Session totals.
    int goldRewarded = 0, goldCollected = 0, gemsRewared = 0, starCollected = 0, goldSpent = 0, gemSpent = 0;
    int upgradeTimes = 0, viewVideosRevive = 0, viewVideosGacha = 0, viewVideosBonus = 0;
    int gamePlayed = 0, gamesWin = 0, gamesLose = 0, endlessPlayed = 0, purchaseTimes = 0;
    int gemsSpentTimes = 0, goldSpentTimes = 0;
    int64_t sessionDuration = 0, sessionStartTime = 0, sessionEndTime = 0;

    // Milestones, kept in the settings store.
    int open5GachaCount = 0, open10GachaCount = 0, open50GachaCount = 0;
    int spent20CrystalCount = 0, spent50CrystalCount = 0, spent10KGoldCount = 0, spent30KGoldCount = 0;

    // Navigation, written by the screens.
    static inline TAB_TYPE lastTab = TAB_TYPE::TAB_PLAY;
    static inline TAB_TYPE nextTab = TAB_TYPE::TAB_PLAY;
    DirectPoint levelDirectPoint = DirectPoint::map, upgradeDirectPoint = DirectPoint::map;
    DirectPoint mapDirectPoint = DirectPoint::map, homeDirectPoint = DirectPoint::map;
    DirectPoint endlessDirectPoint = DirectPoint::map, gachaDirectPoint = DirectPoint::home;

    // Upgrade screen.
    int shipUpgradeTimes = 0, shipUnlockTimes = 0, shipEvolveTimes = 0, upgradeGoldSpent = 0;
    int upgradeGemsSpent = 0, upgradePiecesSpent = 0, upgradeTrainTimes = 0;
    int64_t upgradeOnScreenDuration = 0, upgradeEnterTime = 0, viewShipStartTime = 0;

    // Level map.
    bool inMap = false;
    int mapGoldSpent = 0, mapGemSpent = 0, mapScrollUp = 0, mapScrollDown = 0, pickLevel = 0, hitClose = 0;
    int pickModeEndless = 0, pickModeBoss = 0, pickModeEvent1 = 0;
    int64_t inmapDuration = 0, enterMapTime = 0;

    // Shop.
    int goldEnterShop = 0, gemEnterShop = 0;
    int64_t inShopDuration = 0, shopEnterTime = 0;

    // Home.
    int swipeShipCount = 0;
    int64_t inHomeDuration = 0, enterHomeStartTime = 0;

    // Endless run.
    int endlessWavePassed = 0, endlessEnemyKilled = 0, endlessStartPoint = 1, endlessDeadPoint = 1;
    int endlessRewardGold = 0, endlessRewardGem = 0, endlessRewardPiece = 0;
    int64_t endlessDuration = 0, endlessStartTime = 0;

    // Quests.
    int questGoldClaimed = 0, questGemClaimed = 0, dailyQuestFinished = 0, weeklyQuestFinished = 0;
    int64_t inQuestDuration = 0, questEnterTime = 0;

    // Loot boxes.
    int lootBoxOpened = 0, gachaGemsSpent = 0, lootBoxFree = 0, lootBoxVideoAds = 0, lootBoxGemCost = 0;
    int normalItemGets = 0, rareItemGet = 0, epicItemGet = 0, gachaGoldGet = 0, gachaGemGet = 0;
    int open_x1_box = 0, open_x5_box = 0;
    int64_t inGachaDuration = 0, enterGachaTime = 0;

    // Settings screen.
    int soundOn = 0, soundOff = 0, musicOn = 0, musicOff = 0, controlA = 0, controlB = 0;
    int64_t inSettingDuration = 0, enterSettingTime = 0;

    // Profile.
    int64_t profileDuration = 0, profileEnterTime = 0;

    // The record of the level or endless run in play.
    AnalyticInGame analIngame;

    // The session.
    static void StartNewSession();
    static void EndSession();
    static void SaveSessionData();
    static void PlayNewGame(int playMode);
    static void EndCampaign(bool result, int goldCollected, int goldRewarded, int gemRewarded,
                            int starCollected);
    static void LevelStart(int level);
    static void LevelEnd();

    // Currencies. Earnings are reported but not counted.
    static void EarnGold(int /*earnSource*/, int /*amount*/) {}
    static void EarnGold(Earn_gold /*earnSource*/, int /*amount*/) {}
    static void EarnGem(Earn_crystal /*earnSource*/, int /*amount*/) {}
    static void SpentGold(Spent_gold spentOn, int amount);
    static void SpentGem(Spent_crystal spentOn, int amount);
    static void WatchVideo(bool isGacha, bool isRevive);

    // Ships.
    static void UpgradeShip(int goldCost, int gemCost);
    static void UnlockShip(int goldCost, int gemCost, int pieceCost);
    static void EvolveShip(int goldCost, int gemCost, int pieceCost);
    static void UpgradeEnter();
    static void UpgradeExit();
    static void StartViewShip();
    static int64_t GetViewShipDuration();

    // Level map.
    static void EnterMap();
    static void ExitMap();
    static void PickLevel() { ++Instance().pickLevel; }
    static void HitClose() { ++Instance().hitClose; }
    static void PickModeEndless() { ++Instance().pickModeEndless; }
    static void PickModeBoss() { ++Instance().pickModeBoss; }
    static void PickModeEvent() { ++Instance().pickModeEvent1; }

    // Shop, home, settings, profile.
    static void EnterShop();
    static void ExitShop();
    static void EnterHome();
    static void ExitHome();
    static DirectPoint GetTabDirectpoint(TAB_TYPE tab);
    static void HomeSwipe() { ++Instance().swipeShipCount; }
    static void EnterSetting();
    static void ExitSetting();
    static void ProfileEnter();
    static void ProfileExit();

    // Endless run.
    static void EndlessPlay(int startP);
    static void EndlessEnd(int deadthPoint);
    static void EndlessEnemyKill() { ++Instance().endlessEnemyKilled; }
    static void EndlessWavePass() { ++Instance().endlessWavePassed; }
    static void RewardEndless(int gold, int gem, int piece);

    // Quests.
    static void QuestEnter();
    static void QuestExit();
    static void ClaimGoldQuest(bool isDaily, int gold);
    static void ClaimGemQuest(bool isDaily, int gem);

    // Loot boxes.
    static void EnterGacha();
    static void ExitGacha();
    static void OpenlootBox(int gemAmount, int boxCount, bool isFree, bool isAds);
    static void GachaGetItem(int normalItem, int rareItem, int epicItem, int gold, int gem);

private:
    // The milestone counters come from the settings store once per process, with the session's start.
    void LoadMilestones();
    AnalyticDataCollector();
    static int64_t Now();
    // Adds an amount to a milestone counter; passing the milestone drops it once and stores it.
    static void FeedMilestone(int& counter, int milestone, const char* key, int amount);
};
