#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

class Seeking;
namespace engine {
class TrailRenderer;
}

// The Cyclops's missile: it leaves its launch point along the point's up axis, curls round inward
// over the boss until it heads straight down, and then homes on its target. Leaving the screen while
// it curls does nothing; leaving it while it homes, or hitting the ship, ends it.
class VolleyMissile : public Bullet {
public:
    engine::Ref<Seeking> seeking;
    bool isSeeking = false;
    float movingSpeed = 4;
    // The turn rate of the launch curl; the homing turns at seekingRotateSpeed.
    float rotateSpeed = 300;
    engine::Ref<engine::TrailRenderer> trail;
    float seekingRotateSpeed = 30;

    void Awake() override;
    void HitEnemy(EnemyFace* enemy) override;
    void OnBecameInvisible() override;

    void Shoot(engine::Transform* launcher, engine::Transform* target);
    engine::Routine LaunchMissile(engine::Transform* launcher, engine::Transform* target, float angle,
                                  float rotateDiretion);

    // The curl that brings a heading `up` from a launch point at x `launcherX` round to straight
    // down: its angle in degrees and its direction (+1 counter-clockwise, -1 clockwise).
    struct Curl {
        float angle;
        float direction;
    };
    static Curl CurlFor(float launcherX, engine::Vector2 up);

private:
    // Homing ends, the trail goes and the missile is back in the pool.
    void End();
    void ShowTrail(bool show);
};
