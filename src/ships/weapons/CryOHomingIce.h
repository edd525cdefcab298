#pragma once

#include "ships/weapons/Flare.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

class ShipCryo;

namespace engine {
class Collider2D;
}

// A Cryo homing spike: it drifts out and slows, turns towards the nearest enemy for at most one
// full turn's time, then flies straight on, accelerating. One that meets nothing goes back to the
// flare store once it is past the screen's edges.
class CryOHomingIce : public Flare {
public:
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // pars: the first heading (Vector2), the top speed (float), the acceleration (float).
    void Setup(float damage, std::span<const std::any> pars = {}) override;
    void FlareExplode() override;
    // One turn step towards the target; true when the heading is on it.
    bool CalculateNewDirection(const engine::Transform* target);

    float rotateSpeed = 540; // degrees per second
    float minSpeed = 0.3f;
    float speed = 10;
    float maxSpeed = 10;
    float accel = 5;
    float rotSpeed = 0, cos = 1, sin = 0, cosMinus = 1, sinMinus = 0;
    bool hitable = false, scattering = false, seeking = false;
    engine::Ref<ShipCryo> motherShip;
    float edgeMargin = 1;

    static constexpr float kStartSpeed = 3;

private:
    engine::Routine Seek();
};
