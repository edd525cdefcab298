#pragma once

#include "bosses/minibosses/Coral/CoralBullet.h"

#include "engine/math/Vector.h"

// A bubble of the Coral's spray: it slows by 15 % of its start speed each second and grows to a
// random size.
class BubbleBullet : public CoralBullet {
public:
    float speedBigger = 0;
    float maxScale = 0;
    float deltaVelo = 0;
    float speed = 0;
    engine::Vector3 dir;

    void Setup(engine::Vector2 direction, float speed, float damage,
               std::span<const std::any> args = {}) override;
    void FixedUpdate() override;
};
