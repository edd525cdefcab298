#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <any>
#include <functional>

// A slow shot that leaves a slow zone where it stops. Nothing fires it yet.
class VoodooBullet : public engine::Component {
public:
    using ShipCollision = std::function<void(const std::any&)>;

    float speed = 0;
    engine::Vector3 direct;
    void ActShipCollision(ShipCollision action) { _actShipCollision = std::move(action); }

    void FixedUpdate() override;
    void Shoot(engine::Vector3 fromPoint, engine::Vector3 target, float speed, float timeSlowZone);
    engine::Routine CreateSlowZone(float delay, float timeSlowZone);

private:
    ShipCollision _actShipCollision;
};
