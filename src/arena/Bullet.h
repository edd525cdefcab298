#pragma once

#include "core/PooledShot.h"
#include "engine/math/Vector.h"

#include <any>
#include <span>
#include <string>

class EnemyFace;

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
} // namespace engine

// The base of every pooled projectile, the player's and the enemies'. It flies straight by a step
// fixed when it is set up and may sink ("floating"). Targets detect hits and call HitEnemy, which
// shows a small explosion and hands the bullet back to the pool.
class Bullet : public PooledShot {
public:
    void Awake() override;
    void FixedUpdate() override;
    // dir × speed × the fixed step becomes the step per physics step; extra arguments are for
    // derived classes.
    virtual void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {});
    // enemy is null for a hit on the ship or on the dummy target.
    virtual void HitEnemy(EnemyFace* enemy);
    void Floating(bool isFloating, float floatSpeed);
    void OnBecameInvisible() override;

    float damage = 0;
    engine::Vector3 direction;
    std::string bullletExplodeName = "BulletExplode";
    bool isFloating = false;
    float floatSpeed = 1;

protected:
    engine::Transform* mytransform = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::SpriteRenderer* spr = nullptr;
};
