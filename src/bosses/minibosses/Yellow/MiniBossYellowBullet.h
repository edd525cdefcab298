#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine {
class BoxCollider2D;
}

// A shard of the Yellow's burst: it flies out until it reaches the screen border, sticks there for ten
// seconds and breaks; every shard breaks at once when the Yellow dies. The first shards to pin end the
// attack's turn. Broken shards go back to the bullet store.
class MiniBossYellowBullet : public Bullet {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    float xEdge = 0, yEdge = 0;
    bool checkBounce = true;
    bool checkBossIsDestroy = true;
    // Seconds a shard stays pinned before it breaks.
    static constexpr float kPinTime = 10;

    void OnEnable() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}
    void OnBecameInvisible() override {}

    void Bounce(engine::Vector2 position);
    void StartPin();
    void DestroyBullet();
    engine::Routine DelayAction(float dTime, std::function<void()> callback);

protected:
    // The grown kind starts small and grows to full size.
    virtual bool Grows() const { return true; }
};

// The same shard at full size from the start.
class MiniBossYellowBullet2 : public MiniBossYellowBullet {
protected:
    bool Grows() const override { return false; }
};
