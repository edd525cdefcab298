#pragma once

#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"
#include "match/WaveController.h"

#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The real level scene with level 1 loaded, for the match's own rules: tests rewrite the registry's
// records and the controllers' state as a level in that situation would have them.
class MatchScene : public ::testing::Test {
protected:
    MatchScene();

    static GameController& Match() { return *GameController::Instance(); }
    static WaveController& Waves() { return *WaveController::Instance(); }
    static GameData& Data() { return *GameData::Instance(); }

    // A level of `waves` waves of formation F_Line5 (five Worker1), put in the registry under number.
    static std::shared_ptr<Level> LineLevel(int number, int waves, int hoarders);
    // Builds the waves of a registry level as its load does.
    static void Build(int levelNumber);
    // A body from the pool, prepared from a record of that name and kind, in the live list.
    static BaseEnemy* Body(const std::string& name, EnemyType type, engine::Vector3 at = {0, 2, 0});
    // Empties the live list without ending the wave.
    static void ClearLive();

    engine::testing::TestHost host{3};
};
