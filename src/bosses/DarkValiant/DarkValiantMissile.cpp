/*
 * Steers a homing missile whose turn rate fades to nothing. Each launch restarts a routine that
 * lowers the rate frame by frame and passes it to the Seeking component. A hit stops the turning,
 * shows the explosion and returns the missile to the pool.
 */
#include "bosses/DarkValiant/DarkValiantMissile.h"

#include "arena/Seeking.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

void DarkValiantMissile::Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
                               bool splashDamage) {
    rotateSpeed = startingRotateSpeed;
    HeatSeekingMissile::Shoot(target, initDirection, acceleration, splashDamage);
    // A pooled missile may still have the routine of its last flight; two would lower the same
    // rate twice as fast.
    StopRoutine(decreaseTurnRate_);
    decreaseTurnRate_ = StartRoutine(DecreaseTurnRate());
}

engine::Routine DarkValiantMissile::DecreaseTurnRate() {
    turnRate_ = rotateSpeed;
    // 540 to 200 in 0.25 seconds is a fall of 1360 a second; the second stage loses the remaining
    // 200 or so in one second, so turning ends about 1.25 seconds after launch.
    float fall = (turnRate_ - normalRotateSpeed) / startingRotateDuration;
    bool launchOver = false;
    for (;;) {
        if (turnRate_ <= 0)
            co_return;
        if (!launchOver && turnRate_ <= normalRotateSpeed) {
            launchOver = true;
            fall = turnRate_ / normalRotateDuration;
        }
        turnRate_ = std::max(0.f, turnRate_ - fall * engine::Time::deltaTime());
        if (seeking)
            seeking->CalculteSinCos(turnRate_);
        co_await engine::NextFrame{};
    }
}

void DarkValiantMissile::StopTurning() {
    StopRoutine(decreaseTurnRate_);
    nonTarget = true;
    if (trail)
        trail->setEnabled(false);
    if (seeking)
        seeking->Cancel();
}

void DarkValiantMissile::HitEnemy(EnemyFace* /*enemy*/) {
    // An inactive missile has already ended; going on would explode and return it a second time.
    if (!gameObject()->activeInHierarchy())
        return;
    StopTurning();
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, mytransform->position()),
                              kExplodeParkDelay);
    pool->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void DarkValiantMissile::OnBecameInvisible() {
    if (gameObject()->activeInHierarchy())
        nonTarget = true;
    LeaveScreen(decreaseTurnRate_);
}
