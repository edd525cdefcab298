/*
 * Runs a test level with the tried ship by reusing the base controller's loading, fly-in and wave
 * clock, and replacing its wave end, loss and win. Start leads through InitTestShipMode to
 * LoadTestLevel, and WaveEnd then carries play from wave to wave until the list runs out.
 */
#include "match/ShipTestController.h"

#include "arena/HudFace.h"
#include "arena/NaviFace.h"
#include "data/GameData.h"
#include "match/WaveController.h"
#include "ships/craft/ShipController.h"
#include "state/UIPlayerInfor.h"

#include "engine/loop/Time.h"

#include <fmt/format.h>

using namespace engine;

void ShipTestController::Start() {
    showTutorial = false;
    // Turns the per-second rate into a per-step one, so it must run only once: 4 at a 0.02 s step
    // becomes 0.08.
    powerupDropRateIncreasePerSec *= Time::fixedDeltaTime();
    InitTestShipMode();
}

void ShipTestController::InitTestShipMode() {
    if (PrepareMatch())
        LoadTestLevel(startWithLevel);
}

void ShipTestController::LoadTestLevel(int levelNumber) {
    currentLevelNumber = levelNumber;
    GameData* data = GameData::Instance();
    // Must be set before LoadLevelContent, which builds the waves from currentLevel.
    currentLevel = data->levels[levelNumber];
    LoadLevelContent(levelNumber);
    if (ShipController* ship = PlayerShip()) {
        const int tried = UIPlayerInfor::Instance() ? UIPlayerInfor::Instance()->CurrentTestShip() : 0;
        // The ship index stays as the campaign left it; the tried ship becomes current by its name.
        const int index = ship->CurrentShipIndex();
        ship->SetupShip(fmt::format("Ship0{}", tried + 1), 1, 3);
        ship->setCurrentShipIndex(index);
    }
    PlayShipFlyIn();
    OpenLevel(levelNumber);
}

Routine ShipTestController::WaveTimer() {
    // The test waves never grow harder; the clock still counts toward the rating.
    return RunWaveClock(true, false);
}

Routine ShipTestController::WaveEnd() {
    WaveController::Instance()->OnWaveEnd();
    const int rating = StopWaveTiming();
    // Counted from the list because IsLastWave is always false here; of five waves, index 4 is the
    // last.
    const bool last = currentWaveIndex + 1 >= static_cast<int>(waveLists.size());
    if (!last && dropItemPauseCountDownWhileWaveEnd)
        powerupCountDownRate = 0;
    co_await WaitForSeconds(0.05f);
    const WaveType endedKind = waveLists.at(static_cast<size_t>(currentWaveIndex)).waveType;
    if (!IsBossKind(endedKind))
        if (HudFace* hud = HudFace::Current())
            hud->WaveEndText(rating);
    if (!last) {
        co_await WaitForSeconds(nextWaveDelay);
        StartNextWave();
        co_return;
    }
    // Boss waves skip this pause just as they skip the rating text.
    if (!IsBossKind(endedKind))
        co_await WaitForSeconds(kEndDelay);
    GameWin();
}

// Revives in place of ending the match, so a test run has no loss.
void ShipTestController::GameLose() {
    if (ShipController* ship = PlayerShip())
        ship->Revive();
}

void ShipTestController::LevelWin() {
    if (NaviFace* navi = NaviFace::Current())
        navi->ShowPopupEndTestShip();
}
