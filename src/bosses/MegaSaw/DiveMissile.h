#pragma once

#include "bosses/BossBullet.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

class Seeking;
namespace engine {
class TrailRenderer;
} // namespace engine

// MegaSaw's homing missile ("MegaSawMissile"): launched along a direction, it turns toward its target
// at a bounded rate at constant speed; without a target it flies straight as a plain bullet.
class DiveMissile : public BossBullet {
public:
    engine::Ref<Seeking> seeking;
    bool nonTarget = true;
    float speed = 3;
    float rotateSpeed = 90;
    engine::Ref<engine::TrailRenderer> trail;

    void Awake() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
    void Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration);

private:
    void ShowTrail(bool show);
};
