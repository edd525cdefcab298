#pragma once

#include "bosses/BossBullet.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace engine {
class TrailRenderer;
} // namespace engine

// The Roach's egg: thrown upward, it slows down along a parabola, comes back to its launch height and
// then falls ever faster, up to its top speed, until it is below the screen. Leaving the top of the
// screen does not end it. Its velocity is the bullet's direction, in units per second.
class BulletRoachEgg : public BossBullet {
public:
    engine::Ref<engine::TrailRenderer> trail;
    float acceleration = 6;
    float initialSpeed = 0;
    float maxSpeed = 10;
    bool falling = false;
    float minY = 0;
    // Degrees per physics step.
    float rotateSpeed = 1;

    void Start() override;
    void FixedUpdate() override;
    void OnBecameInvisible() override {}
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    engine::Routine SlowDownAndFall();
};
