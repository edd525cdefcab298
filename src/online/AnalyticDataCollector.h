#pragma once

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
};
