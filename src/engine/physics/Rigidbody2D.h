#pragma once

#include "engine/object/Component.h"

namespace engine {

// Marks the moving side of contacts. There is no simulation of forces: the game moves its objects
// itself. A body that is not simulated takes its colliders (on its object and below) out of every
// contact and query until it is simulated again.
class Rigidbody2D : public Component {
public:
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated) { simulated_ = simulated; }

protected:
    // Colliders enabled before this body was added look for their body again.
    void Awake() override;

private:
    bool simulated_ = true;
};

} // namespace engine
