/*
 * Lowers a homing missile's turn rate in two straight stages, from 540 to 200 in 0.25 s and then
 * to nothing in about one second. Shoot resets the rate and starts the routine that hands each new
 * value to the seeking part.
 */
#include "enemies/elites/VoodooMissile.h"

#include "arena/Seeking.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

void VoodooMissile::Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
                          bool splashDamage) {
    rotateSpeed = startingRotateSpeed;
    HeatSeekingMissile::Shoot(target, initDirection, acceleration, splashDamage);
    // A routine left from an earlier shot would lower the same rate twice as fast.
    StopRoutine(decreasing);
    decreasing = StartRoutine(DecreaseTurnRate());
}

engine::Routine VoodooMissile::DecreaseTurnRate() {
    // With the default values this is (540 - 200) / 0.25 = 1360 per second.
    float rate = (rotateSpeed - normalRotateSpeed) / startingRotateDuration;
    bool slowing = false;
    while (rotateSpeed > 0) {
        // The second slope is taken once, from the rate actually reached, so a first stage that
        // overshoots 200 still fades out over the full second.
        if (!slowing && rotateSpeed <= normalRotateSpeed) {
            slowing = true;
            rate = rotateSpeed / normalRotateDuration;
        }
        rotateSpeed -= rate * engine::Time::deltaTime();
        if (seeking)
            seeking->CalculteSinCos(rotateSpeed);
        co_await engine::NextFrame{};
    }
}

void VoodooMissile::HitEnemy(EnemyFace* enemy) {
    StopRoutine(decreasing);
    HeatSeekingMissile::HitEnemy(enemy);
}

void VoodooMissile::OnBecameInvisible() {
    LeaveScreen(decreasing);
}
