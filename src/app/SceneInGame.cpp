#include "app/SceneInGame.h"

#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/Pooling.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/ConfigAsset.h"
#include "devtools/DevPanelLayout.h"
#include "match/BGInGame.h"
#include "match/BackgroundSwitch.h"
#include "match/EndlessController.h"
#include "match/GameController.h"
#include "match/InventRandomBehavior.h"
#include "match/ShipTestController.h"
#include "match/WaveController.h"
#include "shell/FaderScene.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/InGameCanvas.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <fmt/format.h>

#include <optional>

using namespace engine;

namespace {
// What the scene holds: its backdrops and what the match fills the pool with before play.
constexpr int kMapsPerSet = 3;
// The band's sweep as the endless map changes, done within the 2.16 s the match waits before the next
// wave.
constexpr float kBackgroundSwitchSeconds = 2;
const std::vector<std::string> kEffectNames = {
    "EnemyExplode",     "EnemyBulletExplode",  "Hoarder_Explode",  "ProximoSphereHit",
    "FizardMissileHit", "EliteEnemiesExplode", "Hoarder_FX_Blink", "MineExplode",
    "ShieldBearer_Ex",  "VoodooMissileExplode"};
// Pooled by name rather than in the bullet store: the homing missiles, toxic zones and boxes.
const std::vector<std::string> kBulletNames = {"FizardMissile", "ValiantMissile", "VoodooMissile",
                                               "ToxicZoneGravoxElite"};
const std::vector<std::string> kItemNames = {"ItemGunUpgrade", "ItemShield",  "ItemMagnet",
                                             "ItemOverload",   "ItemMissile", "Coin1",
                                             "Coin2",          "Coin3",       "Coin4"};

std::optional<int> levelOverride;

// The registry, the play state and their companions, as the start-up makes them; each keeps its
// first copy, so a level reached through the start-up finds them already there.
void InGamePersistentManagers() {
    GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject::Create("FaderScene")->AddComponent<FaderScene>();
    GameObject::Create("UIPlayerInfor")->AddComponent<UIPlayerInfor>();
    GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
    GameObject::Create("LocalizationManager")->AddComponent<Localization::LocalizationManager>();
    GameObject::Create("UILocalization")->AddComponent<UILocalization>();
}

// Wakes after the managers and before the match and the HUD, which read the play state as they wake.
class LevelSceneSetup : public Component {
public:
    MODE_PLAY mode = MODE_PLAY::CAMPAIGN;

    void Awake() override {
        GameData* data = GameData::Instance();
        // Opened straight from the command line: nothing has loaded the data or started the play state.
        if (!data->dataKeeper) {
            data->LoadAll();
            UIPlayerInfor::Instance()->Init();
        }
        if (levelOverride)
            UIPlayerInfor::Instance()->SetCurrentLevel(*levelOverride);
        UIPlayerInfor::Instance()->SetCurrentModePlay(mode);
    }
};

Transform* Container(const char* name) {
    return GameObject::Create(name)->transform();
}

SpriteRenderer* MapSprite(GameObject* object, const std::string& sprite, const char* layer, int order = 0) {
    auto* renderer = object->AddComponent<SpriteRenderer>(sprite);
    renderer->setSortingLayerName(layer);
    renderer->sortingOrder = order;
    return renderer;
}

// Two sets of maps; each map a full-screen backdrop with its own tint. Only the map shown is active.
void Background() {
    auto* bg = GameObject::Create("BGInGame")->AddComponent<BGInGame>();
    for (const char* set : {"new", "old"}) {
        GameObject* container = GameObject::Create(fmt::format("Maps_{}", set));
        for (int i = 1; i <= kMapsPerSet; ++i) {
            GameObject* map = GameObject::Create(fmt::format("Map{}", i), container->transform());
            MapSprite(map, fmt::format("bg_map_{}_{}", set, i), "Background", -10);
            map->SetActive(false);
        }
        container->SetActive(false);
        (std::string_view(set) == "new" ? bg->newMapContainer : bg->oldMapContainer) = container->transform();
    }
}

GameObject* FloatingBackground() {
    GameObject* stars = GameObject::Create("FloatingBG");
    for (int i = 0; i < 24; ++i) {
        GameObject* star = GameObject::Create("Star", stars->transform());
        star->transform()->setLocalPosition(
            {-3.4f + static_cast<float>((i * 37) % 68) / 10, 6.2f - 0.52f * i, 0});
        MapSprite(star, "bg_star", "Background", -5);
    }
    stars->SetActive(false);
    return stars;
}

// The level scene around its match controller: the campaign's or the try-ship mode's.
template <typename Controller> Controller* BuildLevelScene(MODE_PLAY mode = MODE_PLAY::CAMPAIGN) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    InGamePersistentManagers();
    GameObject::Create("LevelSceneSetup")->AddComponent<LevelSceneSetup>()->mode = mode;

    Pooling::Instance();
    GameObject::Create("InGameSound")->AddComponent<InGameSound>();
    Background();

    auto* wave = GameObject::Create("WaveController")->AddComponent<WaveController>();
    wave->enemyContainer = Container("EnemyContainer");
    wave->obstacleContainer = Container("ObstacleContainer");
    wave->carrierEntryContainer = Container("CarrierEntryContainer");

    // The ship rig is the ships' own template (controller, ship types, magnet, dummy target). It keeps
    // the template's placement, low on the field where the ship rests in play: the entry only lets it
    // slide sideways, so a rig placed anywhere else meets the first wave where it stands.
    if (const Template* rig = Templates::Load("Prefabs/Others/ShipRig"))
        Instantiate(*rig, static_cast<Transform*>(nullptr));

    GameObject* matchObject = GameObject::Create("GameController");
    matchObject->SetActive(false);
    auto* match = matchObject->AddComponent<Controller>();
    match->effectNames = kEffectNames;
    match->itemNames = kItemNames;
    match->bulletNames = kBulletNames;
    match->floatingBG = FloatingBackground();
    InGameCanvas::Build(*match);
    // The controller wakes last, so that it finds the ship and the HUD in place.
    matchObject->SetActive(true);
    return match;
}
} // namespace

void SetSceneInGameLevel(std::optional<int> level) {
    levelOverride = level;
}

void BuildSceneInGame() {
    BuildLevelScene<GameController>();
    // The developer panel, shown only with the developer switch on.
    for (GameObject* object : GameObject::All())
        if (object && object->name() == "UICanvas" && !object->transform()->parent()) {
            DevPanelLayout::LevelPanel(dynamic_cast<RectTransform*>(object->transform()));
            break;
        }
}

void BuildSceneTestShip() {
    ShipTestController* match = BuildLevelScene<ShipTestController>();
    // --level picks the test level as it picks the campaign's.
    if (levelOverride)
        match->startWithLevel = *levelOverride;
}

void BuildSceneEndless() {
    auto* match = BuildLevelScene<EndlessController>(MODE_PLAY::ENDLESS);
    const char* asset = EndlessController::kBehaviorAsset;
    match->randomBehaviors =
        ConfigAsset::Read<InventRandomBehavior>(ConfigAsset::Load(asset), asset).randomBehaviors;
    // The band that sweeps the backdrop as the map changes after a boss or mini-boss wave: switched off
    // and on again by the match, hidden the rest of the run.
    GameObject* band = GameObject::Create("SwitchBG");
    MapSprite(band, "bg_switch_flash", "Background", -4);
    band->AddComponent<BackgroundSwitch>()->sweepSeconds = kBackgroundSwitchSeconds;
    band->SetActive(false);
    match->switchBG = band;
}
