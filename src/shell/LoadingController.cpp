/*
 * Shows a tip and an animation while a scene loads in the background, then lets the loaded scene
 * take over. Start runs the load itself, except on the app's first screen, where it waits for a
 * call to StartLoadingScreen.
 */
#include "shell/LoadingController.h"

#include "core/SoundManager.h"
#include "core/UILocalization.h"
#include "core/ui/LoadingAnimation.h"
#include "shell/FaderScene.h"

#include "engine/gui/Text.h"
#include "engine/loop/Random.h"

using namespace engine;

void LoadingController::Start() {
    if (isLoadingApp) {
        Invoke("ShowTipLoading", 0.2f, [this] { ShowTipLoading(); });
        return;
    }
    ShowTipLoading();
    // GotoScreen stored the target here before opening this scene. Without a fader screenTo keeps
    // its own value, HOME by default.
    if (FaderScene* fader = FaderScene::Instance())
        screenTo = fader->curScreen;
    StartRoutine(LoadingScreen());
}

void LoadingController::StartLoadingScreen(SCREEN_NAME target) {
    screenTo = target;
    StartRoutine(LoadingScreen());
}

void LoadingController::StartRunAniloading() {
    if (aniLoading)
        aniLoading->Play();
    ShowTipLoading();
}

void LoadingController::ShowTipLoading() {
    if (listTip.empty() || !txt_tip_loading)
        return;
    // The empty check above guarantees at least one index to choose from.
    const std::string& key = listTip[static_cast<size_t>(Random::Range(0, static_cast<int>(listTip.size())))];
    txt_tip_loading->setText(UILocalization::Instance()->GetLocalizedValue(key, txt_tip_loading.get()));
}

std::string LoadingController::GetNameScreenToLoading() const {
    return FaderScene::LoadingSceneForTarget(screenTo);
}

Routine LoadingController::LoadingScreen() {
    if (aniLoading && !aniLoading->isPlaying())
        aniLoading->Play();
    // Real time, so a paused or slowed game clock does not hold up the loading screen.
    co_await WaitForSecondsRealtime(0.5f);
    async = SceneManager::LoadSceneAsync(GetNameScreenToLoading());
    // Holds the finished scene back, so the switch happens when the code below allows it.
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        if (aniLoading)
            aniLoading->SetProgress(async->progress() / 0.9f);
        if (async->progress() >= 0.9f) {
            if (aniLoading)
                aniLoading->Stop();
            // The switch replaces this scene, and this routine with it, at the end of this frame,
            // so the music stops now rather than when the load reports done.
            SoundManager::Instance()->StopAllMusic();
            async->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}
