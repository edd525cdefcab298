#pragma once

#include "bosses/BossBullet.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

namespace engine {
class TrailRenderer;
} // namespace engine

// MegaSaw's saw ("BouncingSaw"): it spins along a straight line, turns off the screen's edges a
// set number of times and ends at the next edge it reaches, or on the ship.
class BouncingSaw : public BossBullet {
public:
    int bounceCount = 3;
    float rotateSpeed = 360;
    float sawRadius = 0.3f;
    // The flattest angle, in degrees, that a bounce leaves an edge at.
    float minBounceRad = 20;
    engine::Ref<engine::TrailRenderer> trail1;
    engine::Ref<engine::TrailRenderer> trail2;
    float xEdge = 0, yEdge = 0;
    float speed = 0;
    int bCount = 0;

    // Where a bounce off the edges leaves the saw heading. `crossed` is false when the position is
    // inside both limits; `effectAt` is the position put on the screen bound of the edge it crossed.
    struct Turn {
        bool crossed = false;
        engine::Vector2 direction;
        engine::Vector2 effectAt;
    };
    static Turn Reflect(engine::Vector2 position, engine::Vector2 direction, float xEdge, float yEdge,
                        float minBounceRad, float maxX, float maxY);

    void Start() override;
    void FixedUpdate() override;
    // The direction stays the unit vector given: the saw moves by its own speed.
    void Setup(engine::Vector2 dir, float speed, float damage, std::span<const std::any> args = {}) override;
    void HitEnemy(EnemyFace* enemy) override;
    void Bounce(engine::Vector2 position);
};
