/*
 * Awake publishes the instance and copies the developer switches from the settings into Static, so
 * they are set by the time Start launches Init. Init is one coroutine that holds each stage until
 * the previous one is ready: cover, localization, loading screen, loaded assets, then the play
 * state and the saved data. The last stage reads the save and picks the screen to open, and it
 * waits for the developer panel when that is shown.
 */
#include "app/StartingScene.h"

#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "devtools/ConfigTestPanel.h"
#include "shell/AssetLoader.h"
#include "shell/LoadingController.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Image.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
Ref<StartingScene> startingSceneInstance;

void SetCoverAlpha(Image* cover, float alpha) {
    if (cover)
        cover->color = Color::white().WithAlpha(alpha);
}
} // namespace

StartingScene* StartingScene::Instance() {
    return startingSceneInstance.get();
}

void StartingScene::Awake() {
    startingSceneInstance = this;
    Static::testMode = SettingsStore::GetInt("testmode", 0) == 1;
    Static::useCheatData = SettingsStore::GetInt("cheatdata", 0) == 1;
    Static::inTesting = SettingsStore::GetInt(kDeveloperSetting, 0) == 1;
}

void StartingScene::OnDestroy() {
    // A newer copy may have put itself in the slot in Awake; only the current owner clears it.
    if (startingSceneInstance.get() == this)
        startingSceneInstance.reset();
}

void StartingScene::Start() {
    StartRoutine(Init());
}

Routine StartingScene::Init() {
    Application::setTargetFrameRate(60);
    float alpha = 1;
    SetCoverAlpha(whiteImage.get(), alpha);
    // A cover that is nearly gone is taken away completely, never left faintly visible.
    while (alpha > 0.08f) {
        // Scaled by frame time, so the fade lasts about the same at any frame rate: at 60 frames a
        // second each pass takes off about 0.033, and alpha falls from 1 to below 0.08 in 28
        // passes, just under half a second.
        alpha -= kCoverFadePerSecond * Time::deltaTime();
        SetCoverAlpha(whiteImage.get(), alpha);
        co_await NextFrame();
    }
    SetCoverAlpha(whiteImage.get(), 0);

    // The instance is tested as well as its ready flag, so a manager that does not exist yet only
    // prolongs the wait.
    co_await WaitUntil([] {
        auto* localization = Localization::LocalizationManager::Instance();
        return localization && localization->GetIsReady();
    });
    if (loadingCtr) {
        loadingCtr->gameObject()->SetActive(true);
        loadingCtr->StartRunAniloading();
    }
    SoundManager::Instance();
    // The two waits run one after the other but overlap the loading: assets ready after 1 s still
    // leave the screen up for 1.5 s, while slower ones extend it only until isLoaded turns true.
    co_await WaitForSeconds(kMinimumLoadingSeconds);
    co_await WaitUntil([] { return AssetLoader::Instance() && AssetLoader::Instance()->isLoaded; });

    UIPlayerInfor::Instance()->Init();
    CheckLiveTime::Instance()->Init();
    GameData* data = GameData::Instance();
    data->formulaType = FormulaType::LowInflation;
    data->upgradeType = FormulaType::ExHigh;
    Static::resetGachaTime = SettingsStore::GetInt("resetgachatime", 21600);
    Static::resetSupplyShopTime = SettingsStore::GetInt("resetsupplyshoptime", 14400);
    Static::resetAdsQuestTime = SettingsStore::GetInt("resetadsquesttime", 10800);
    AssetLoader::Instance()->StopAllRoutines();

    if (Static::inTesting && configTestPanel) {
        // Raised before the panel opens, so a callback that comes at once is not overwritten and
        // the wait below can end.
        waitingForConfig = true;
        configTestPanel->gameObject()->SetActive(true);
        Ref<StartingScene> self = this;
        configTestPanel->SetLoadCallBack([self] {
            if (self)
                self->waitingForConfig = false;
        });
        co_await WaitUntil([this] { return !waitingForConfig; });
    }

    DataKeeper& keeper = *data->dataKeeper;
    // Test mode goes straight to play whatever the save says. Otherwise a last played level of 0
    // means play and an immediate save, and any other value means the home screen.
    if (Static::testMode) {
        loadingCtr->StartLoadingScreen(SCREEN_NAME::PLAY);
    } else if (keeper.LastPlayedLevel() != 0) {
        loadingCtr->StartLoadingScreen(SCREEN_NAME::HOME);
    } else {
        loadingCtr->StartLoadingScreen(SCREEN_NAME::PLAY);
        keeper.SaveAllData();
    }
    keeper.ChangeEnableTutorial(false);
}
