#pragma once

#include "data/types/TabType.h"
#include "online/AnalyticInGame.h"

#include <string_view>

// Analytics bookkeeping of a run. Stub: the calls the play state makes, with empty bodies; filled in by
// the online services.
class AnalyticDataCollector {
public:
    static AnalyticDataCollector& Instance() {
        static AnalyticDataCollector collector;
        return collector;
    }
    // The record of the level in play.
    AnalyticInGame analIngame;

    static void PlayNewGame(int /*mode*/) {}
    // An endless run from its start wave, each wave it passes and each kill.
    static void EndlessPlay(int /*startWave*/) {}
    static void EndlessWavePass() {}
    static void EndlessEnemyKill() {}
    // A new record for the level about to be played.
    void LevelStart(int /*level*/) { analIngame = AnalyticInGame(); }
    static void StartNewSession() {}
    static void EndSession() {}
    static void UpgradeShip(int /*gold*/, int /*crystal*/) {}
    static void SpentGold(std::string_view /*reason*/, float /*gold*/) {}
    // Gold earned in play: source 2 campaign, 3 endless.
    static void EarnGold(int /*earnSource*/, int /*amount*/) {}
    static void EvolveShip(int /*gold*/, int /*crystal*/, int /*pieces*/) {}
    static void UnlockShip(int /*gold*/, int /*crystal*/, int /*pieces*/) {}
    // The upgrade, loot-box and shop tabs.
    static void UpgradeEnter() {}
    static void UpgradeExit() {}
    static void StartViewShip() {}
    static void EnterGacha() {}
    static void ExitGacha() {}
    static void OpenlootBox(int /*crystal*/, int /*boxes*/, bool /*isFree*/, bool /*isWatchAds*/) {}
    static void GachaGetItem(int /*normal*/, int /*rare*/, int /*epic*/, int /*gold*/, int /*gem*/) {}
    static void EarnGem(int /*earnSource*/, int /*amount*/) {}
    static void EnterShop() {}
    static void ExitShop() {}

    // The home screens: the previous and the current tab, and the counters of the home screen, the
    // level map and the settings popup.
    static inline TAB_TYPE lastTab = TAB_TYPE::TAB_PLAY;
    static inline TAB_TYPE nextTab = TAB_TYPE::TAB_PLAY;
    static void EnterHome() {}
    static void ExitHome() {}
    static void EnterMap() {}
    static void ExitMap() {}
    static void PickLevel() {}
    static void PickModeEndless() {}
    static void EnterSetting() {}
    static void ExitSetting() {}
};
