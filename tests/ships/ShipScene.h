#pragma once

#include "match/GameController.h"

#include "engine/math/Vector.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

class BaseEnemy;
class Bullet;
class ShipController;
class ShipValiant;

// A match controller that loads no level: it records the ship's calls of the match, can say that
// the last wave is on, and on a loss revives the ship at once when asked to.
class TestShipMatch : public GameController {
public:
    void Start() override { showTutorial = false; }
    void StartLevel() override { ++startLevelCalls; }
    void GameLose() override;
    void LevelWin() override { ++levelWinCalls; }
    bool IsLastWave() const override { return lastWave; }

    int startLevelCalls = 0, gameLoseCalls = 0, levelWinCalls = 0;
    bool lastWave = false;
    bool reviveOnLose = false;
};

// The ship alone in a minimal level scene: camera, registry and play state on fresh data, pool,
// sound catalogue, the thin HUD with its power slots, the ship rig with its dummy target, and the
// test match controller. Enemies are the real creeps, taken from the pool as the wave engine does.
class ShipScene : public ::testing::Test {
protected:
    explicit ShipScene(uint32_t seed = 7);
    ~ShipScene() override;

    // Sets the Valiant up (Ship01) at the evolve and plays its entry to the end.
    void FlyIn(int evolve = 0, int level = 1);
    // A creep of the given health in the live list, at position, seen on screen.
    BaseEnemy* SpawnEnemy(engine::Vector3 position, float hp = 1000, const std::string& name = "Crab");
    // An enemy bullet in the live list at position, standing still.
    Bullet* SpawnEnemyBullet(engine::Vector3 position);

    // Pointer input at a world point.
    void Press(engine::Vector2 world);
    void Drag(engine::Vector2 world);
    void Release(engine::Vector2 world);
    static engine::Vector2 Screen(engine::Vector2 world);

    static int ActiveCount(const std::string& name);
    engine::Vector2 ShipPosition() const;
    ShipValiant* Valiant() const;

    engine::testing::TestHost host;
    TestShipMatch* match = nullptr;
    ShipController* ship = nullptr;
};
