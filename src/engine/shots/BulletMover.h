#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

// Moves a bullet along its heading each frame, its speed changing by the acceleration (units per
// second per second). A pooled bullet stops when it is parked and starts again with the next Begin.
class BulletMover : public Component {
public:
    // Heading in degrees counter-clockwise from up (180 is down the screen); the bullet is turned to it.
    void Begin(float angle, float speed, float acceleration);
    void Stop() { moving_ = false; }

    bool moving() const { return moving_; }
    float angle() const { return angle_; }
    float speed() const { return speed_; }
    float acceleration() const { return acceleration_; }
    Vector2 direction() const { return direction_; }

    void Update() override;
    void OnDisable() override { moving_ = false; }

private:
    Vector2 direction_;
    float angle_ = 0, speed_ = 0, acceleration_ = 0;
    bool moving_ = false;
};

} // namespace engine
