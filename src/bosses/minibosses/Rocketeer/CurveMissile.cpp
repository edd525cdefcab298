/*
 * Flies a pooled rocket along a curve computed once at launch, then bursts it and gives it back to
 * the pool. Launch shows the warning ring, fills path_ and starts Fly, which ends in HitEnemy; a
 * hit on the way enters the same method, so both endings share one clean-up.
 */
#include "bosses/minibosses/Rocketeer/CurveMissile.h"

#include "bosses/minibosses/ExplodeZone.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/Curve.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace {
constexpr float kCurveMissileExplosionTime = 1;
}

void CurveMissile::Launch(engine::Vector2 initDirection, engine::Vector3 launchPosition,
                          engine::Vector3 hitPosition) {
    if (trail) {
        mytransform->setPosition(launchPosition);
        // Cleared after the move, so that no streak is drawn from the place where the pooled
        // rocket last was.
        trail->Clear();
    }
    engine::GameObject* zone = Pooling::Instance()->SpawnObject(explodeZoneName, "Bullets/");
    explodeZone = zone ? zone->GetComponent<ExplodeZone>() : nullptr;
    if (explodeZone)
        explodeZone->ShowWarning(hitPosition);
    const float distance =
        engine::Vector2::Distance(engine::Vector2(launchPosition), engine::Vector2(hitPosition));
    // The control point lies a third of the distance out along the launch direction: 2 units for a
    // shot of 6.
    const engine::Vector2 bend = initDirection.normalized() * (distance / 3);
    const engine::Vector3 control = mytransform->position() + engine::Vector3{bend.x, bend.y, 0};
    Curve::GetQuadraticBezierCurve(distance / missileSpeed, launchPosition, control, hitPosition, path_);
    StartRoutine(Fly());
}

engine::Routine CurveMissile::Fly() {
    // One point a frame, whatever the physics step: the flight lasts as many frames as the curve has
    // points, and a launch too short for one bursts at once.
    for (size_t i = 0; i < path_.size(); ++i) {
        Static::LookAtDirection2D(mytransform, path_[i]);
        mytransform->setPosition(path_[i]);
        co_await engine::NextFrame{};
    }
    HitEnemy(nullptr);
}

void CurveMissile::HitEnemy(EnemyFace* /*enemy*/) {
    // Ends a flight cut short by a hit, which would otherwise keep moving the rocket after its
    // return to the pool.
    StopAllRoutines();
    const engine::Vector3 position = mytransform->position();
    Pooling* pool = Pooling::Instance();
    if (explodeZone)
        explodeZone->Explode(position);
    else
        pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, position),
                                  kCurveMissileExplosionTime);
    // Forgotten here so that the next launch cannot burst this flight's ring.
    explodeZone = nullptr;
    pool->ReturnObject(gameObject()->name(), gameObject(), 0);
}
