/*
 * Runs scene changes behind a full-screen cover. GotoScreen starts a fade and a routine;
 * LateUpdate moves alpha each frame and CheckFadeFinish raises isFinishFade, which wakes the
 * routine to load the scene and start the fade back. Draw paints the cover from the same alpha.
 * The state lives in one persistent instance, so the routine carries on after the old scene is
 * gone.
 */
#include "shell/FaderScene.h"

#include "core/PersistentInstance.h"
#include "data/GameData.h"
#include "state/PlayServices.h"
#include "state/UIPlayerInfor.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
Ref<FaderScene> faderSceneInstance;

void OpenHomeOnLevelMap() {
    if (UIPlayerInfor* play = UIPlayerInfor::Instance())
        play->IsAtlevelMap(true);
}

void SaveAllPlayerData() {
    if (GameData* data = GameData::Instance(); data && data->dataKeeper)
        data->dataKeeper->SaveAllData();
}

// The house adverts' floating icon does not follow the player into another scene.
void HideFloatAds() {
    if (PlayServices* services = PlayServices::Current())
        services->HideFloatAds();
}
} // namespace

FaderScene* FaderScene::Instance() {
    return faderSceneInstance.get();
}

void FaderScene::Awake() {
    // A second instance stops here, before it sets up any sorting.
    if (!ClaimPersistentInstance(faderSceneInstance, this))
        return;
    setSortingLayerName("Top");
    // The default depth of -1000 gives sorting order 1000.
    sortingOrder = -drawDepth; // the deeper the GUI depth, the later it draws
}

void FaderScene::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not clear the reference to the instance
    // in use.
    if (faderSceneInstance.get() == this)
        faderSceneInstance.reset();
}

// Both play modes stop at the loading scene first; LoadingController then reads curScreen and gets
// the real game scene from LoadingSceneForTarget. HOME, LEVELMAP and other unlisted targets share
// the home scene.
std::string FaderScene::SceneForTarget(SCREEN_NAME target) {
    switch (target) {
    case SCREEN_NAME::PLAY:
    case SCREEN_NAME::ENDLESSPLAY:
        return "LoadingScene";
    case SCREEN_NAME::GACHA:
        return "GachaScene";
    case SCREEN_NAME::TESTSHIP:
        return "SceneTestShip";
    default:
        return "HomeScene";
    }
}

std::string FaderScene::LoadingSceneForTarget(SCREEN_NAME target) {
    switch (target) {
    case SCREEN_NAME::PLAY:
        return "SceneInGame";
    case SCREEN_NAME::ENDLESSPLAY:
        return "SceneEndless";
    default:
        return "HomeScene";
    }
}

// More than a getter: it sets the level map flag and hides the floating advert, so call it when
// the scene is really about to load.
std::string FaderScene::GetScreenToGo() {
    if (curScreen == SCREEN_NAME::LEVELMAP)
        OpenHomeOnLevelMap();
    HideFloatAds();
    return SceneForTarget(curScreen);
}

void FaderScene::StartFade(int dir) {
    fadeDir = dir;
    isFade = true;
    isFadeIn = dir > 0;
    isFadeOut = dir < 0;
    // Cleared so that a wait on the new fade does not pass at once on the result of the previous
    // one.
    isFinishFade = false;
}

void FaderScene::GotoScreen(SCREEN_NAME target) {
    if (changing_) {
        Log::Warning("scene change to {} ignored: another one is under way", static_cast<int>(target));
        return;
    }
    changing_ = true;
    alpha = 0;
    StartFade(+1);
    // Set before the routine starts, because GetScreenToGo reads it when the cover is full.
    curScreen = target;
    SaveAllPlayerData();
    StartRoutine(DelayChangeScene());
    HideFloatAds();
}

Routine FaderScene::DelayChangeScene() {
    // From alpha 0 at the default 0.8 per second, the cover is full after 1 / 0.8 = 1.25 seconds.
    co_await WaitUntil([this] { return isFinishFade; });
    SceneManager::LoadSceneNow(GetScreenToGo());
    co_await WaitForSeconds(delayChangeStatus);
    StartFade(-1);
    // New changes are accepted from the start of the fade-out, not from its end.
    changing_ = false;
}

void FaderScene::GotoScreenNow(SCREEN_NAME target) {
    curScreen = target;
    if (target == SCREEN_NAME::LEVELMAP)
        OpenHomeOnLevelMap();
    // Without the loading screen, both kinds of play open the campaign game scene.
    bool play = target == SCREEN_NAME::PLAY || target == SCREEN_NAME::ENDLESSPLAY;
    SceneManager::LoadScene(play ? "SceneInGame" : SceneForTarget(target));
}

Routine FaderScene::GotoCampaign() {
    co_await WaitForSeconds(2);
    SceneManager::LoadScene("LevelMap");
}

void FaderScene::BeginFadeIn() {
    alpha = 0;
    StartFade(+1);
}

void FaderScene::BeginFadeOut() {
    alpha = 1;
    StartFade(-1);
}

// Unlike BeginFadeIn, this keeps the current alpha, so a half-done fade turns round without a
// jump.
void FaderScene::FadeInNow() {
    StartFade(+1);
}
void FaderScene::FadeOutNow() {
    StartFade(-1);
}

// The clamp in LateUpdate makes alpha land exactly on 1 or 0, so these comparisons are sure to be
// met.
void FaderScene::CheckFadeFinish() {
    if (fadeDir > 0)
        isFinishFade = alpha >= 1;
    else if (alpha <= 0)
        isFinishFade = true;
}

void FaderScene::LateUpdate() {
    // The cover's alpha moves once per frame; headless runs draw nothing but still need the fade.
    if (!isFade)
        return;
    // At speed 0.8 a frame of 0.05 seconds moves alpha by 0.04, up or down with fadeDir.
    alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * Time::deltaTime(), 0.f, 1.f);
    CheckFadeFinish();
}

void FaderScene::Draw(Painter& painter, const Camera*) {
    if (!isFade || alpha <= 0)
        return;
    const SpriteShape& cover = SpriteCatalogue::Get(fadeOutTexture);
    Vector2Int screen = painter.size();
    // Fill the height, keep the aspect, centre what is wider than the screen.
    int textureWidth = static_cast<int>(cover.size.x * 100),
        textureHeight = std::max(1, static_cast<int>(cover.size.y * 100));
    // A 2000 by 1000 cover on an 800 by 500 screen becomes 2000 * 500 / 1000 = 1000 wide, and x =
    // -(200 / 2) = -100 cuts 100 off each side. The height is at least 1, so the division cannot
    // be by zero.
    int w = textureWidth * screen.y / textureHeight;
    int x = -(std::abs(w - screen.x) / 2);
    SpriteCatalogue::Draw(painter, cover,
                          {static_cast<float>(x), 0, static_cast<float>(w), static_cast<float>(screen.y)},
                          Color::white().WithAlpha(alpha));
}
