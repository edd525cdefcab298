#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <span>

// A thrown toxic box: it spins slowly about itself while it is out and flies its arc one point a
// frame. The elite's box and the boss's box say what happens where it lands.
class ToxicBox : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    float rotationSpeed = 0; // degrees per second, drawn anew each time the box is taken out
    bool isDone = true;      // false while a box is in flight

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    // Through the points in order, one a frame (no frame at all for none).
    engine::Routine Fly(std::span<const engine::Vector3> points);
};
