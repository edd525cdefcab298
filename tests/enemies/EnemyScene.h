#pragma once

#include "enemies/BaseEnemy.h"
#include "match/GameController.h"

#include "data/content/Enemy.h"

#include "engine/math/Vector.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A match controller that loads no level: the enemy bodies only need its live lists and drops.
class BareMatch : public GameController {
public:
    void Start() override {}
};

// A bare level scene for the enemy bodies: camera, pool, the bare match controller, the wave engine
// and the enemy templates. Bodies are taken from the pool and prepared as the wave engine does.
class EnemyScene : public ::testing::Test {
protected:
    EnemyScene();
    ~EnemyScene() override;

    static Enemy Record(const std::string& name, float hp, std::vector<BehaviorType> behaviors = {});
    // From the pool, prepared with Init and SetProp (bullet speed 2.5), in the live list, at position.
    template <typename T = BaseEnemy>
    T* Spawn(const std::string& name, engine::Vector3 position, float hp = 100) {
        return dynamic_cast<T*>(SpawnBody(Record(name, hp), position));
    }
    BaseEnemy* SpawnBody(const Enemy& record, engine::Vector3 position);
    // Steps a frame so that the body has been seen on screen.
    void Show(BaseEnemy* body);
    // Active objects of that name in the scene.
    static int ActiveCount(const std::string& name);
    // Enemy bullets in the match's live list.
    std::vector<Bullet*> LiveBullets() const;

    engine::testing::TestHost host{11};
    BareMatch* match = nullptr;
};
