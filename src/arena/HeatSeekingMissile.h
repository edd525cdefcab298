#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <vector>

class Seeking;

namespace engine {
class TrailRenderer;
}

// A bullet steered by its Seeking component: it homes for 3 s, then gives up and heads for the
// dummy target. With splash it also hurts the enemies around the one it hits.
class HeatSeekingMissile : public Bullet {
public:
    void Awake() override;
    void FixedUpdate() override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;
    virtual void Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
                       bool splashDamage);

    void SetDamage(int shipLevel, float damageMultiply);
    void SetDamage(float value) { damage = value; }
    void SetSpeed(float value) { speed = value; }
    void SetRotateSpeed(float value) { rotateSpeed = value; }

    engine::Ref<Seeking> seeking;
    bool nonTarget = true;
    bool doSplashDamage = false;
    float speed = 9;
    float rotateSpeed = 360;
    float baseDamage = 30;
    float splashRange = 1.5f;
    engine::Ref<engine::TrailRenderer> trail;
    int enemyMask = 0;
    float timeLife = 0;

protected:
    // Done with: trail hidden, homing given up, back to the pool at once.
    void ReturnOffScreen();
    // The way out of sight of a missile whose turn rate runs down: while it is in play, its turn-rate
    // routine stopped, the trail hidden, the homing cancelled, and back to the pool at once.
    void LeaveScreen(engine::RoutineHandle& turning);

private:
    void ShowTrail(bool show);

    std::vector<engine::Collider2D*> splashHits_; // kept between hits, so that a splash allocates nothing
};
