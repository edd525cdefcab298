#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

// A blast point: a warning ring where something will land, then an explosion that hurts the ship for
// explodeTime seconds (or, exploded at a position, an effect without damage), then back to the pool.
// It stays where it is put. Touching the ship does not use it up.
class ExplodeZone : public Bullet {
public:
    engine::Ref<engine::GameObject> warningRing;
    engine::Ref<engine::GameObject> explodeEffect;
    float explodeTime = 1;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    bool enableCollider = false;

    void Awake() override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}

    void ShowWarning(engine::Vector3 position);
    void SelfDestruct(float time);
    void Explode(engine::Vector3 position);
    void Explode();

private:
    engine::Routine Blast();
    void SetColliderOn(bool on);
};
