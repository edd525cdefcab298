/*
 * Runs the missile's turn rate down while it flies and recycles it on a hit. Shoot restores the
 * full rate and starts a routine that lowers rotateSpeed once a frame, passing each new value to
 * the seeker. The handle decreaseTurnRate_ lets a relaunch or a hit stop that routine, so a pooled
 * missile does not carry an old countdown into its next flight.
 */
#include "bosses/minibosses/Rocketeer/RocketeerHomingMissile.h"

#include "arena/Seeking.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace {
constexpr float kHomingMissileExplosionTime = 1;
}

void RocketeerHomingMissile::Shoot(engine::Transform* target, engine::Vector3 initDirection,
                                   float acceleration, bool splashDamage) {
    // The last flight left rotateSpeed run down, and DecreaseTurnRate works out its first rate
    // from this value.
    rotateSpeed = startingRotateSpeed;
    HeatSeekingMissile::Shoot(target, initDirection, acceleration, splashDamage);
    StopRoutine(decreaseTurnRate_);
    decreaseTurnRate_ = StartRoutine(DecreaseTurnRate());
}

engine::Routine RocketeerHomingMissile::DecreaseTurnRate() {
    // The first drop always happens, down towards the launcher's rate; past the knee the rest of the
    // turn rate runs out over normalRotateDuration.
    const float startRate = (rotateSpeed - normalRotateSpeed) / startingRotateDuration;
    // With the defaults startRate is (540 - 200) / 0.25 = 1360 degrees per second per second,
    // about 23 a frame at 60 frames per second.
    LowerTurnRate(startRate);
    co_await engine::NextFrame{};
    while (rotateSpeed > kTurnRateKnee) {
        LowerTurnRate(startRate);
        co_await engine::NextFrame{};
    }
    const float normalRate = rotateSpeed / normalRotateDuration;
    while (rotateSpeed > 0) {
        LowerTurnRate(normalRate);
        co_await engine::NextFrame{};
    }
}

void RocketeerHomingMissile::LowerTurnRate(float rate) {
    rotateSpeed = std::max(0.f, rotateSpeed - rate * engine::Time::deltaTime());
    if (seeking)
        seeking->CalculteSinCos(rotateSpeed);
}

void RocketeerHomingMissile::HitEnemy(EnemyFace* /*enemy*/) {
    StopRoutine(decreaseTurnRate_);
    if (seeking)
        seeking->Cancel();
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, mytransform->position()),
                              kHomingMissileExplosionTime);
    pool->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void RocketeerHomingMissile::OnBecameInvisible() {
    LeaveScreen(decreaseTurnRate_);
}
