/*
 * Builds the scene that the ship tests run in and gives them helpers to fly the ship in, spawn
 * targets, steer and count objects. The constructor sets up the data and play state in a start
 * scene, then loads the level scene from BuildShipTestScene and picks up the match controller and
 * the ship. Tests act through the host's frames: the pointer helpers and SpawnEnemy step one
 * themselves, SpawnEnemyBullet does not. Spawned enemies and bullets go into the match's live
 * lists.
 */
#include "ShipScene.h"

#include "arena/Bullet.h"
#include "ships/ShipsTemplates.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipValiant.h"

#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/MobBehaviorDifficult.h"
#include "core/Pooling.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/content/DifficultScaling.h"
#include "data/content/Enemy.h"
#include "enemies/BaseEnemy.h"
#include "enemies/creeps/EnemiesTemplates.h"
#include "match/WaveController.h"
#include "state/UIPlayerInfor.h"
#include "ui/ItemUI.h"
#include "ui/UIInGame.h"
#include "ui/UINaviInGame.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"

using engine::GameObject;

void TestShipMatch::GameLose() {
    // Counted before the revive, so the loss is on record even when the ship is back at once. The
    // revive happens inside the ship's own call, and is skipped if there is no ship.
    ++gameLoseCalls;
    if (reviveOnLose)
        if (ShipController* ship = PlayerShip())
            ship->Revive();
}

namespace {
void BuildShipTestScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    Pooling::Instance();
    GameObject::Create("InGameSound")->AddComponent<InGameSound>();
    // The wave engine only keeps its kill bookkeeping here: no wave is started.
    GameObject::Create("WaveController")->AddComponent<WaveController>();
    // The thin HUD: dials, overlays and the power slots, here as plain objects along the top.
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<UIInGame>();
    hud->AddComponent<ItemUI>();
    auto* navi = hud->AddComponent<UINaviInGame>();
    GameObject* bar = GameObject::Create("PowerBar", hud->transform());
    // The bar is handed to the navigation first and then gets its five slots, at x -3.0, -2.6,
    // -2.2, -1.8 and -1.4.
    navi->bar_power = bar;
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = GameObject::Create("PowerSlot", bar->transform());
        slot->transform()->setPosition({-3.0f + 0.4f * static_cast<float>(i), 5.8f, 0});
    }
    engine::Instantiate(*engine::Templates::Load("Prefabs/Others/ShipRig"));
    // Comes last, when the HUD and the ship rig are already in the scene, and is switched on only
    // after the controller has been attached.
    GameObject* matchObject = GameObject::Create("GameController");
    matchObject->SetActive(false);
    matchObject->AddComponent<TestShipMatch>();
    matchObject->SetActive(true);
}
} // namespace

ShipScene::ShipScene(uint32_t seed) : host(seed) {
    // Both sets of templates have to be known before the level scene loads, since its builder
    // instantiates the ship rig by name.
    RegisterEnemiesTemplates();
    RegisterShipsTemplates();
    // The registry and the play state first, as the start-up leaves them: they outlive scenes.
    engine::SceneManager::Register("ShipTestStart", [] {});
    host.LoadScene("ShipTestStart");
    GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject::Create("UIPlayerInfor")->AddComponent<UIPlayerInfor>();
    GameObject::Create("LocalizationManager")->AddComponent<Localization::LocalizationManager>();
    GameObject::Create("UILocalization")->AddComponent<UILocalization>();
    // LoadAll and Init go through the instances created just above, and the data is loaded before
    // the player state is initialised.
    GameData::Instance()->LoadAll();
    UIPlayerInfor::Instance()->Init();
    engine::SceneManager::Register("ShipTestScene", BuildShipTestScene);
    host.LoadScene("ShipTestScene");
    // The cast is unchecked and relies on BuildShipTestScene attaching a TestShipMatch as the game
    // controller.
    match = static_cast<TestShipMatch*>(GameController::Instance());
    ship = match->PlayerShip();
    // One wave in play, so that kills have a wave to count.
    match->waveLists.emplace_back();
    host.Step();
}

ShipScene::~ShipScene() {
    // The time scale is static, so a test that ends paused or slowed would pass that on to the
    // next one.
    engine::Time::setTimeScale(1);
}

void ShipScene::FlyIn(int evolve, int level) {
    ship->SetupShip("Ship01", level, evolve);
    ship->CurrentShip()->PlayFlyinAnimation();
    // StartLevel marks the end of the entry. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(host.StepUntil([this] { return match->startLevelCalls > 0; }, 3));
}

BaseEnemy* ShipScene::SpawnEnemy(engine::Vector3 position, float hp, const std::string& name) {
    Enemy record;
    record.enemyName = name;
    record.baseHP = hp;
    record.enemyType = EnemyType::Creep;
    GameObject* object = Pooling::Instance()->SpawnEnemy(name, true);
    auto* body = object->GetComponent<BaseEnemy>();
    // An empty name marks a body not yet prepared; one that comes back from the pool with its name
    // set skips this step.
    if (body->enemyName.empty()) {
        body->enemyName = name;
        body->SetPreference();
    }
    // The enemy is switched off while it is placed, initialised and listed, and goes live only
    // when complete. Its path is the spawn point alone.
    object->SetActive(false);
    object->transform()->setPosition(position);
    EnemySlot slot;
    slot.enemyPath = {position};
    body->Init(record, slot);
    body->SetProp(record, MobBehaviorDifficult(), slot, DifficultScaling());
    match->AddEnemy(body);
    object->SetActive(true);
    host.Step();
    // The position has to lie in the camera's view. The check is not fatal, so the body is
    // returned even when it fails.
    EXPECT_TRUE(body->inScreen);
    return body;
}

Bullet* ShipScene::SpawnEnemyBullet(engine::Vector3 position) {
    Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>("EnemyBullet");
    bullet->myTransform()->setPosition(position);
    bullet->Setup({0, -1}, 0, 1);
    match->AddEnemyBullet(bullet);
    return bullet;
}

engine::Vector2 ShipScene::Screen(engine::Vector2 world) {
    // The point is taken on the plane z = 0 and the depth of the result is dropped. The main
    // camera is asked on each call, so it has to exist.
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void ShipScene::Press(engine::Vector2 world) {
    // The frame after each pointer change lets the game see it before the next one, so a press, a
    // drag and a release land in separate frames.
    host.PointerDown(Screen(world));
    host.Step();
}

void ShipScene::Drag(engine::Vector2 world) {
    host.PointerMove(Screen(world));
    host.Step();
}

void ShipScene::Release(engine::Vector2 world) {
    host.PointerUp(Screen(world));
    host.Step();
}

int ShipScene::ActiveCount(const std::string& name) {
    int count = 0;
    for (GameObject* object : GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == name)
            ++count;
    return count;
}

engine::Vector2 ShipScene::ShipPosition() const {
    return ship->myTransform()->position();
}

ShipValiant* ShipScene::Valiant() const {
    // Gives null when the current ship is of another type.
    return dynamic_cast<ShipValiant*>(ship->CurrentShip());
}
