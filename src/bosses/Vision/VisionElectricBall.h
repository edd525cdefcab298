#pragma once

#include "arena/Bullet.h"

// The ball Vision charges between its two arcs and drops: it falls straight, is not used up by the
// ship, and leaves play only well below the screen.
class VisionElectricBall : public Bullet {
public:
    static constexpr float kBottom = -15;

    void FixedUpdate() override;
    void HitEnemy(EnemyFace* /*enemy*/) override {}
};
