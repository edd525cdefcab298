#pragma once

#include "ships/weapons/ShipBullet.h"

#include <string>

// The Proximo's main-gun bullet: one that misses vanishes with an effect just above the screen.
class ProximoBullet : public ShipBullet {
public:
    void Start() override;
    void FixedUpdate() override;
    void DestroyBullet();

    std::string vanishEffect = "BulletExplode";
    float maxY = 5;
};
