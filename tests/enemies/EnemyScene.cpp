/*
 * Builds the small level that the enemy tests run in and prepares enemies for them. The
 * constructor registers the templates, loads the scene and keeps its match controller in match.
 * SpawnBody then takes a body from the pool, sets it up from a Record and enters it in the match's
 * enemy list, and Show steps one frame so that the body counts as seen. ActiveCount and
 * LiveBullets let a test read the outcome.
 */
#include "EnemyScene.h"

#include "enemies/creeps/EnemiesTemplates.h"
#include "enemies/elites/EliteTemplates.h"
#include "match/WaveController.h"
#include "ships/ShipsTemplates.h"

#include "arena/Bullet.h"
#include "core/MobBehaviorDifficult.h"
#include "core/Pooling.h"
#include "data/content/DifficultScaling.h"
#include "ships/craft/ShipController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

EnemyScene::EnemyScene() {
    RegisterEnemiesTemplates();
    RegisterEliteTemplates();
    RegisterShipsTemplates();
    engine::SceneManager::Register("EnemyTestScene", [] {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject::Create("WaveController")->AddComponent<WaveController>();
        // A ship for the creeps to aim at, parked low in the middle.
        engine::GameObject* ship = engine::GameObject::Create("Ship");
        ship->setTag("Ship");
        ship->transform()->setPosition({0, -5, 0});
        ship->setLayer(engine::LayerMask::NameToLayer("Ship"));
        ship->AddComponent<engine::BoxCollider2D>()->setSize({0.6f, 0.6f});
        ship->AddComponent<ShipController>();
        engine::GameObject::Create("GameController")->AddComponent<BareMatch>();
    });
    host.LoadScene("EnemyTestScene");
    // Read after the load, because the controller is created by the scene builder; the cast holds
    // since that builder adds a BareMatch.
    match = static_cast<BareMatch*>(GameController::Instance());
    // One wave in play, so that the drop rules have a wave to count.
    match->waveLists.emplace_back();
}

EnemyScene::~EnemyScene() {
    // The time scale is global, so a change made by one test would otherwise carry over into the
    // next.
    engine::Time::setTimeScale(1);
}

Enemy EnemyScene::Record(const std::string& name, float hp, std::vector<BehaviorType> behaviors) {
    Enemy record;
    record.enemyName = name;
    record.baseHP = hp;
    record.behaviors = std::move(behaviors);
    record.enemyType = EnemyType::Creep;
    return record;
}

BaseEnemy* EnemyScene::SpawnBody(const Enemy& record, engine::Vector3 position) {
    engine::GameObject* object = Pooling::Instance()->SpawnEnemy(record.enemyName, true);
    auto* body = object->GetComponent<BaseEnemy>();
    // A reused body that kept its name skips this, so SetPreference is not run on it again.
    if (body->enemyName.empty()) {
        body->enemyName = record.enemyName;
        body->SetPreference();
    }
    // Kept inactive until it is placed, prepared and listed, so that it does not enter play half
    // set up.
    object->SetActive(false);
    object->transform()->setPosition(position);
    EnemySlot slot;
    // The path holds one point, the spawn position, so it leads nowhere else.
    slot.enemyPath = {position};
    body->Init(record, slot);
    body->SetProp(record, MobBehaviorDifficult(), slot, DifficultScaling());
    match->AddEnemy(body);
    object->SetActive(true);
    return body;
}

void EnemyScene::Show(BaseEnemy* body) {
    host.Step();
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(body->inScreen);
}

int EnemyScene::ActiveCount(const std::string& name) {
    int count = 0;
    // The pool's folder of that name is no object in play.
    engine::Transform* pool = Pooling::Instance()->myTransform();
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->activeInHierarchy() && object->name() == name &&
            object->transform()->parent() != pool)
            ++count;
    return count;
}

std::vector<Bullet*> EnemyScene::LiveBullets() const {
    std::vector<Bullet*> live;
    // Empty entries are skipped, and the pointers returned own nothing.
    for (const auto& bullet : match->enemyBullets)
        if (bullet)
            live.push_back(bullet.get());
    return live;
}
