#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <vector>

class ToxicZone;

// The slowly spinning box the Gravox elite throws.
class ToxicBoxGravoxEliteBullet : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    float rotationSpeed = 0; // degrees per second
    engine::Vector2 direction;
    float time = 0;
    bool isDone = true;
    bool stareDone = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Flies itself along the curve, a point a frame, and sets the zone off where it lands.
    engine::Routine Shoot(std::vector<engine::Vector3> curve, ToxicZone* toxicZone);
};
