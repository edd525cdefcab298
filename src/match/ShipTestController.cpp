#include "match/ShipTestController.h"

#include "core/InGameSound.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "match/WaveController.h"
#include "ships/BaseShip.h"
#include "ships/ShipController.h"
#include "state/UIPlayerInfor.h"
#include "ui/UIInGame.h"
#include "ui/UINaviInGame.h"

#include "engine/gui/Text.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;

namespace {
bool IsBossKind(WaveType type) {
    return type == WaveType::Boss || type == WaveType::MiniBoss;
}
} // namespace

void ShipTestController::Start() {
    showTutorial = false;
    powerupDropRateIncreasePerSec *= Time::fixedDeltaTime();
    InitTestShipMode();
}

void ShipTestController::InitTestShipMode() {
    GameData::Instance()->LoadData();
    RegisterEvent();
    LoadObjectToPool();
    if (Static::testMode) {
        if (UIInGame* hud = UIInGame::Instance())
            hud->LoadLevelButton();
        return;
    }
    LoadTestLevel(startWithLevel);
}

void ShipTestController::LoadTestLevel(int levelNumber) {
    currentLevelNumber = levelNumber;
    GameData* data = GameData::Instance();
    currentLevel = data->levels[levelNumber];
    LoadLevelContent(levelNumber);
    if (ShipController* ship = PlayerShip()) {
        const int tried = UIPlayerInfor::Instance() ? UIPlayerInfor::Instance()->CurrentTestShip() : 0;
        // The ship index stays as the campaign left it; the tried ship becomes current by its name.
        const int index = ship->CurrentShipIndex();
        ship->SetupShip(fmt::format("Ship0{}", tried + 1), 1, 3);
        ship->setCurrentShipIndex(index);
        if (BaseShip* current = ship->CurrentShip())
            current->PlayFlyinAnimation();
    }
    if (InGameSound* sound = InGameSound::Instance()) {
        sound->PlayShipEngine(1, true);
        sound->PlayAmbienceWind();
        sound->PlaySoundTrack();
    }
    data->dataKeeper->PlayLevel(levelNumber);
}

Routine ShipTestController::WaveTimer() {
    while (waveTiming) {
        waveTimer += WaveClockDelta();
        if (waveTimerText)
            waveTimerText->setText(fmt::format("{:02.0f}", waveTimer));
        // The test waves never grow harder; the clock still counts toward the rating.
        if (waveTimer >= maxTimePerWave)
            difficultIncreaseTriggered = true;
        co_await NextFrame();
    }
}

Routine ShipTestController::WaveEnd() {
    WaveController::Instance()->OnWaveEnd();
    const int rating = StopWaveTiming();
    const bool last = currentWaveIndex + 1 >= static_cast<int>(waveLists.size());
    if (!last && dropItemPauseCountDownWhileWaveEnd)
        powerupCountDownRate = 0;
    co_await WaitForSeconds(0.05f);
    const WaveType endedKind = waveLists.at(static_cast<size_t>(currentWaveIndex)).waveType;
    if (!IsBossKind(endedKind))
        if (UIInGame* hud = UIInGame::Instance())
            hud->WaveEndText(rating);
    if (!last) {
        co_await WaitForSeconds(nextWaveDelay);
        StartNextWave();
        co_return;
    }
    if (!IsBossKind(endedKind))
        co_await WaitForSeconds(kEndDelay);
    GameWin();
}

void ShipTestController::GameLose() {
    if (ShipController* ship = PlayerShip())
        ship->Revive();
}

void ShipTestController::LevelWin() {
    if (UINaviInGame* navi = UINaviInGame::Instance())
        navi->ShowPopupEndTestShip();
}
