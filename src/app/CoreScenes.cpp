/*
 * Builds the shell's scenes out of game objects and registers their builders by name with the
 * scene manager. Each builder makes a camera and the persistent managers first, then a canvas with
 * its own content. The start and loading scenes share one loading screen, told apart by a flag,
 * while menu scenes get an empty safe area to fill. Scenes without content of their own show a
 * title and go back to the home screen by a timed routine.
 */
#include "app/CoreScenes.h"

#include "app/StartingScene.h"
#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "core/SoundManager.h"
#include "core/UILocalization.h"
#include "core/ui/LoadingAnimation.h"
#include "core/ui/NotchFix.h"
#include "core/ui/UIBuilder.h"
#include "data/GameData.h"
#include "devtools/ConfigTestPanel.h"
#include "devtools/DevPanelLayout.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/cloudsave/FBManager.h"
#include "online/cloudsave/SyncDataManager.h"
#include "online/leaderboard/BMain.h"
#include "online/platform/AdsManager.h"
#include "online/platform/FirebaseManager.h"
#include "online/platform/NotificationManager.h"
#include "shell/AssetLoader.h"
#include "shell/CoreTemplates.h"
#include "shell/FaderScene.h"
#include "shell/LoadingController.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
// A scene whose subsystem is not in the game yet shows its name and leads back home, so that a
// new player sent straight into level play is not left in an empty scene.
class PendingSceneExit : public Component {
public:
    // In seconds, counted from Start.
    static constexpr float kSecondsShown = 2;
    void Start() override {
        // The lambda captures nothing on purpose: it is a temporary that ends with this statement,
        // while its coroutine runs on after the wait and would read dead captures. The fader is
        // looked up after the wait for the same reason.
        StartRoutine([]() -> Routine {
            co_await WaitForSeconds(kSecondsShown);
            if (FaderScene* fader = FaderScene::Instance())
                fader->GotoScreen(SCREEN_NAME::HOME);
        }());
    }
};

// The camera sits at z -10, back from the plane z 0.
void MainCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition({0, 0, -10});
    go->AddComponent<Camera>();
}

// The persistent managers; each keeps its first copy, so scenes may all carry them.
void PersistentManagers() {
    GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // Set anew by each scene that is built. The manager is looked up at each call and not here,
    // since the AdsManager object is created further down; while there is none, the answer is that
    // no advert is showing.
    GameData::advertShowing = [] {
        AdsManager* ads = AdsManager::Instance();
        return ads && ads->ShowingAds();
    };
    GameObject::Create("AssetLoader")->AddComponent<AssetLoader>();
    GameObject::Create("FaderScene")->AddComponent<FaderScene>();
    GameObject::Create("UIPlayerInfor")->AddComponent<UIPlayerInfor>();
    GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
    GameObject::Create("LocalizationManager")->AddComponent<Localization::LocalizationManager>();
    GameObject::Create("UILocalization")->AddComponent<UILocalization>();
    GameObject::Create("OutGameSound")->AddComponent<OutGameSound>();
    // The online services: the cloud backup and the leaderboard driver, which also hosts the
    // profile-picture downloads. Their dialogs and popups make themselves when first used.
    GameObject::Create("SyncDataManager")->AddComponent<SyncDataManager>();
    GameObject::Create("BMain")->AddComponent<BMain>();
    GameObject::Create("FBManager")->AddComponent<FBManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
}

// Builds the whole screen under one node and wires the parts to the two components on it: the
// animation gets the spinner and the bar's fill, the controller gets the animation, the tip text
// and the tip keys. Since the controller sits on the top node, a caller can hide everything
// through controller->gameObject().
LoadingController* LoadingScreen(RectTransform* canvas, bool isLoadingApp) {
    RectTransform* screen = UIBuilder::Stretch("LoadingScreen", canvas);
    UIBuilder::AddImage(screen, "loading_bg");
    auto* controller = screen->gameObject()->AddComponent<LoadingController>();
    controller->isLoadingApp = isLoadingApp;
    controller->listTip = {"txt_tip_1", "txt_tip_2", "txt_tip_3", "txt_tip_4", "txt_tip_5"};

    UIBuilder::Label(UIBuilder::Node("Title", screen, UIBuilder::kCenter, {0, 260}, {640, 120}), "STARLANE",
                     80)
        ->fontStyle = FontStyle::Bold;
    auto* animation = screen->gameObject()->AddComponent<LoadingAnimation>();
    RectTransform* spinner = UIBuilder::Node("Spinner", screen, UIBuilder::kCenter, {0, -40}, {110, 110});
    UIBuilder::AddImage(spinner, "loading_spinner")->raycastTarget = false;
    animation->spinner = spinner;
    RectTransform* bar = UIBuilder::Node("ProgressBar", screen, UIBuilder::kBottom, {0, 260}, {520, 28});
    UIBuilder::AddImage(bar, "progress_back");
    // The same image goes to the animation below as its progress bar. It has to be of the Filled
    // type for the fill amount to show, and it starts at 0, an empty bar.
    Image* fill = UIBuilder::AddImage(UIBuilder::Stretch("Fill", bar), "progress_fill");
    fill->type = Image::Type::Filled;
    fill->setFillAmount(0);
    animation->progressFill = fill;
    controller->aniLoading = animation;

    RectTransform* tip = UIBuilder::Node("Tip", screen, UIBuilder::kBottom, {0, 170}, {640, 100});
    controller->txt_tip_loading = UIBuilder::AddText(tip, "", 28);
    controller->txt_tip_loading->raycastTarget = false;
    return controller;
}
} // namespace

namespace CoreScenes {

// The one builder here that adds the FirebaseManager. StartingScene is added last and handed the
// loading controller, the cover and the config panel, so all three must exist before it.
void BuildStartScene() {
    MainCamera();
    PersistentManagers();
    GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    RectTransform* canvas = UIBuilder::Canvas("UICanvas");
    LoadingController* loading = LoadingScreen(canvas, true);
    // The loading screen is built ahead but starts hidden; StartingScene holds the controller
    // through which it can be shown.
    loading->gameObject()->SetActive(false);
    Image* cover = UIBuilder::AddImage(UIBuilder::Stretch("WhiteCover", canvas), "white");
    // The cover stretches over the whole canvas, so it must not catch the touches meant for what
    // lies under it.
    cover->raycastTarget = false;
    auto* starting = canvas->gameObject()->AddComponent<StartingScene>();
    starting->loadingCtr = loading;
    starting->whiteImage = cover;
    starting->configTestPanel = DevPanelLayout::ConfigPanel(canvas);
}

// NotchFix goes on the inner node and not on the canvas, so the canvas keeps the full screen.
// Callers put their content under the returned node, as BuildHomeScene does.
RectTransform* BuildUIScene() {
    MainCamera();
    PersistentManagers();
    RectTransform* canvas = UIBuilder::Canvas("UICanvas");
    RectTransform* safe = UIBuilder::Stretch("SafeArea", canvas);
    safe->gameObject()->AddComponent<NotchFix>();
    return safe;
}

void BuildLoadingScene() {
    MainCamera();
    PersistentManagers();
    // False marks a load between scenes, unlike the start-up load in BuildStartScene.
    LoadingScreen(UIBuilder::Canvas("UICanvas"), false);
}

void BuildEmptyScene(const std::string& title) {
    MainCamera();
    PersistentManagers();
    RectTransform* canvas = UIBuilder::Canvas("UICanvas");
    UIBuilder::Label(UIBuilder::Node("Title", canvas, UIBuilder::kCenter, {0, 0}, {680, 100}), title, 48);
    // Sends the player home once the title has been up for kSecondsShown, 2 seconds.
    canvas->gameObject()->AddComponent<PendingSceneExit>();
}

void RegisterAll() {
    RegisterCoreTemplates();
    SceneManager::Register(kStartScene, BuildStartScene);
    SceneManager::Register("LoadingScene", BuildLoadingScene);
    // The name is captured by value, because the builder runs long after the loop variable is
    // gone; the pointer stays good since it points at a string literal. RegisterGameScenes
    // registers SceneInGame and SceneEndless again after this call, with builders of their own.
    for (const char* name : {"SceneInGame", "SceneEndless", "GachaScene"})
        SceneManager::Register(name, [name] { BuildEmptyScene(name); });
}

} // namespace CoreScenes
