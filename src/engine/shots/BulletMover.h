#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

// Moves a bullet along its heading each frame, its speed changing by the acceleration (units per
// second per second). A pooled bullet stops when it is parked and starts again with the next Begin.
//
// What the frame reads of a mover lies in a dense store of the movers, which the update pass steps in
// the mover's own place among the updates without reading the component: a busy scene's thousands of
// bullets are read as half a cache line each instead of the two lines of a component.
class BulletMover : public Component {
public:
    BulletMover();
    BulletMover(const BulletMover& other);
    ~BulletMover() override;
    BulletMover& operator=(const BulletMover&) = delete;

    // Heading in degrees counter-clockwise from up (180 is down the screen); the bullet is turned to it.
    void Begin(float angle, float speed, float acceleration);
    void Stop();

    bool moving() const;
    float angle() const;
    float speed() const;
    float acceleration() const;
    Vector2 direction() const;

    void Update() override;
    void OnDisable() override { Stop(); }

    struct State;

private:
    DirectUpdate directUpdate() override;

    State* state_;
};

} // namespace engine
