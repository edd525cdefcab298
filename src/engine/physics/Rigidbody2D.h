#pragma once

#include "engine/object/Component.h"

namespace engine {

class Collider2D;

// Marks the moving side of contacts. There is no simulation of forces: the game moves its objects
// itself. A body that is not simulated takes its colliders (on its object and below) out of every
// contact and query until it is simulated again.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    // A copy has the same settings and no colliders yet: they find it when they are enabled.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

protected:
    // Colliders enabled before this body was added look for their body again.
    void Awake() override;

private:
    friend class Collider2D;

    bool simulated_ = true;
    // The colliders whose attached body this is, linked through Collider2D::nextOfBody_ (most bodies
    // have one, and a pool makes thousands): the physics world keeps each one's body and simulated
    // flag where the step reads them, and hears from here when either changes.
    Collider2D* firstCollider_ = nullptr;
};

} // namespace engine
