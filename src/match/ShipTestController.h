#pragma once

#include "match/GameController.h"

// The try-ship mode's referee: a fixed test level flown with the ship being tried at level 1 and
// evolve 3. No coins, no quest or analytics reports, no difficulty growth; every death revives at
// once, and the end of the level goes straight back to the upgrade tab.
class ShipTestController : public GameController {
public:
    bool isTestShip() const override { return true; }
    // No wave is ever the last, so the match is never "as good as over" on its own.
    bool IsLastWave() const override { return false; }
    void Start() override;
    engine::Routine WaveEnd() override;
    engine::Routine WaveTimer() override;
    void GameLose() override;
    void LevelWin() override;

    void InitTestShipMode();
    void LoadTestLevel(int levelNumber);

    int startWithLevel = -100;

    static constexpr float kEndDelay = 1.25f;

private:
    // The next wave of the list, started as the campaign starts it.
    void StartNextWave();
};
