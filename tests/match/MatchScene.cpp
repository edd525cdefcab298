/*
 * Sets up matches for tests: the constructor opens level 1, and the methods then put made-up
 * levels into the game data, load them into the running match or add single enemies to it. A level
 * has to be stored under its number before Build can load it.
 */
#include "MatchScene.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"

#include "support/LevelScene.h"

using namespace engine;

MatchScene::MatchScene() {
    testsupport::OpenLevel(host, 1);
}

std::shared_ptr<Level> MatchScene::LineLevel(int number, int waves, int hoarders) {
    auto level = std::make_shared<Level>();
    level->levelNumber = number;
    level->hoarderCount = hoarders;
    for (int i = 0; i < waves; ++i) {
        LevelWave wave;
        wave.formationName = "F_Line5";
        wave.enemyBinds.Set(0, "Worker1");
        wave.timeLimiting = true;
        level->levelWaves.push_back(wave);
    }
    Data().levels.Set(number, level);
    return level;
}

void MatchScene::Build(int levelNumber) {
    GameController& match = Match();
    match.currentLevel = Data().levels[levelNumber];
    // Drops the waves of the level loaded before, so only the new level's remain.
    match.waveLists.clear();
    match.LoadEnemyByDifficult(levelNumber);
}

BaseEnemy* MatchScene::Body(const std::string& name, EnemyType type, Vector3 at) {
    // Works on a copy, so the changed type does not reach the shared enemy data; the name must
    // exist there.
    Enemy record(*Data().enemies[name]);
    record.enemyType = type;
    GameObject* object = Pooling::Instance()->SpawnEnemy(name, true);
    object->transform()->setPosition(at);
    auto* body = object->GetComponent<BaseEnemy>();
    EnemySlot slot;
    slot.slotId = "0.0";
    slot.enemyPath = {at};
    body->Init(record, slot);
    body->SetProp(record, MobBehaviorDifficult(), slot, Data().difficultScaling);
    // Joins the match last, once Init and SetProp have prepared the body.
    Match().AddEnemy(body);
    return body;
}

void MatchScene::ClearLive() {
    Match().ClearAllEnemy();
}
