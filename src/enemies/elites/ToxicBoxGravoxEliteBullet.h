#pragma once

#include "enemies/elites/ToxicBox.h"

#include <vector>

class ToxicZone;

// The box the Gravox elite throws.
class ToxicBoxGravoxEliteBullet : public ToxicBox {
public:
    engine::Vector2 direction;
    float time = 0;
    bool stareDone = true;

    // Flies itself along the curve, a point a frame, and sets the zone off where it lands.
    engine::Routine Shoot(std::vector<engine::Vector3> curve, ToxicZone* toxicZone);
};
