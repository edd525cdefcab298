#pragma once

#include "arena/Bullet.h"
#include "enemies/Curve.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class ExplodeZone;
namespace engine {
class TrailRenderer;
}

// The Rocketeer's explosive rocket: it arcs from its launcher along a quadratic curve onto a spot
// marked by a warning ring, one curve point per frame, and bursts there (or where it touches the
// ship). The burst is only an effect; the rocket itself is what hurts.
class CurveMissile : public Bullet {
public:
    float missileSpeed = 8;
    std::string explodeZoneName = "ExplodeZone";
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<ExplodeZone> explodeZone;

    // It moves only along its curve.
    void FixedUpdate() override {}
    void HitEnemy(EnemyFace* enemy) override;

    void Launch(engine::Vector2 initDirection, engine::Vector3 launchPosition, engine::Vector3 hitPosition);

private:
    engine::Routine Fly();

    // The curve's points, with room for a flight across the whole field: a launch allocates nothing.
    std::vector<engine::Vector3> path_ = Curve::ListFor(Curve::FieldCrossingTime(missileSpeed));
};
