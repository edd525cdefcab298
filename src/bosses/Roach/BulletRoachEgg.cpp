/*
 * Throws a spinning egg up, brings it back to its launch height, then lets it drop at a capped
 * speed until it is below the screen. Setup starts the coroutine, which moves the egg itself
 * during the arc; once falling is set, FixedUpdate does the moving and the coroutine only updates
 * the speed.
 */
#include "bosses/Roach/BulletRoachEgg.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace {
// Below the bottom edge by this much before the egg is gone.
constexpr float kBelowBottom = 0.5f;
} // namespace

void BulletRoachEgg::Start() {
    BossBullet::Start();
    minY = Static::MinY() - kBelowBottom;
}

void BulletRoachEgg::Setup(engine::Vector2 dir, float speed, float damageValue, std::span<const std::any>) {
    initialSpeed = speed;
    falling = false;
    damage = damageValue;
    direction = {dir.x, dir.y, 0};
    // Turns a rate per second into an amount per physics step, because FixedUpdate applies it once
    // each step.
    const float spin = static_cast<float>(engine::Random::Range(120, 180)) * engine::Time::fixedDeltaTime();
    rotateSpeed = dir.x < 0 ? spin : -spin;
    StartRoutine(SlowDownAndFall());
    if (trail)
        trail->Clear();
}

engine::Routine BulletRoachEgg::SlowDownAndFall() {
    direction.y = initialSpeed;
    // Back at its launch height after the rise and the return.
    const float riseTime = 2 * initialSpeed / acceleration;
    // With a speed of 4 and an acceleration of 8 this lasts 1 second: the top comes at 0.5, and
    // the egg ends moving down at about 4.
    for (float t = 0; t < riseTime; t += engine::Time::deltaTime()) {
        const float dt = engine::Time::deltaTime();
        mytransform->setPosition(mytransform->position() + direction * dt);
        direction.y -= acceleration * dt;
        co_await engine::NextFrame{};
    }
    falling = true;
    while (direction.y > -maxSpeed) {
        direction.y = std::max(direction.y - acceleration * engine::Time::deltaTime(), -maxSpeed);
        co_await engine::NextFrame{};
    }
}

void BulletRoachEgg::FixedUpdate() {
    if (falling) {
        mytransform->setPosition(mytransform->position() + direction * engine::Time::fixedDeltaTime());
        if (mytransform->position().y < minY) {
            // Cleared first, so a pooled egg does not go on falling.
            falling = false;
            Pooling::Instance()->ReturnBullet(this, 0);
        }
    }
    mytransform->Rotate(rotateSpeed);
}
