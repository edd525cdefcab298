/*
 * Gives each save test a pinned clock, a list of captured log lines and the services a DataKeeper
 * needs, all tied to one fixture object. The services and the log sink point back into it, so
 * keepers must not outlive the test.
 */
#pragma once

#include "core/Static.h"
#include "data/save/DataKeeper.h"
#include "data/save/UserDataMap.h"
#include "engine/io/Log.h"
#include "engine/loop/WallClock.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using testsupport::ScopedTimeZone;

// A fresh data folder, a user-data map, a pinned clock and the log lines, for the save tests.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetOverride(1700000000);
        // The line arrives as a view, so its text is copied into the list.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture's address and must go before the fixture does.
        engine::Log::SetSink({});
        engine::WallClock::SetOverride(std::nullopt);
        Static::useCheatData = false;
    }

    DataKeeper::Services Services() {
        DataKeeper::Services services;
        services.userData = &userData;
        // A stand-in for the balance formula: enough to see that level and evolve reach it.
        services.shipPower = [](int shipId, int level, int evolve) {
            // Ship 2 at level 3 and evolve 1 gives 300 + 10 + 2 = 312.
            return 100.0f * static_cast<float>(level) + 10.0f * static_cast<float>(evolve) +
                   static_cast<float>(shipId);
        };
        // The fraction tells truncation (120) from rounding (121).
        services.baseShipPower = [] { return 120.7f; };
        services.pilotInfoChanged = [this] { ++pilotInfoPosts; };
        services.tutorialStateChanged = [this] { ++tutorialPosts; };
        return services;
    }

    // Searches everything logged since SetUp, unless a test clears the list.
    bool Logged(std::string_view text) const {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string DocumentFolder() const { return Static::strPathSavedRData(); }

    testsupport::TempDataDir dir;
    UserDataMap userData;
    std::vector<std::string> logged;
    int pilotInfoPosts = 0;
    int tutorialPosts = 0;
};
