/*
 * Drives a bubble that slows down and swells a little at each physics step, with its growth rate
 * and final size drawn at random in Setup.
 */
#include "bosses/minibosses/Coral/BubbleBullet.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

void BubbleBullet::Setup(engine::Vector2 direction, float startSpeed, float bulletDamage,
                         std::span<const std::any> args) {
    Bullet::Setup(direction, startSpeed, bulletDamage, args);
    // Gives a growth of about 1 to 3 scale units a second; the next line gives a final scale of
    // about 1.28 to 1.92.
    speedBigger = 2 + 2 * static_cast<float>(engine::Random::Range(-50, 50)) / 100;
    maxScale = 1.6f + 1.6f * static_cast<float>(engine::Random::Range(-20, 20)) / 100;
    // The speed lost per physics step. A start speed of 4 loses 0.6 a second, so 1.6 is left after
    // four seconds.
    deltaVelo = startSpeed * 0.15f * engine::Time::fixedDeltaTime();
    dir = {direction.x, direction.y, 0};
    speed = startSpeed;
    // A bubble from the store starts small again.
    transform()->setLocalScale({1, 1, 1});
}

void BubbleBullet::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    speed -= deltaVelo;
    direction = dir * (speed * step);
    Bullet::FixedUpdate();
    const engine::Vector3 scale = transform()->localScale();
    // Tested before growing, so the final scale can pass maxScale by less than one step's growth.
    if (scale.x < maxScale)
        transform()->setLocalScale({scale.x + speedBigger * step, scale.y + speedBigger * step, scale.z});
}
