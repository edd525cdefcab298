#include "engine/physics/Rigidbody2D.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), simulated_(other.simulated_) {}

// Colliders that outlive their body (the body alone destroyed) go on without one, as if it had never
// been there, until they are enabled again.
Rigidbody2D::~Rigidbody2D() {
    while (Collider2D* collider = firstCollider_) {
        collider->LeaveBody();
        Physics2D::Refresh(collider);
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_)
        return;
    simulated_ = simulated;
    for (Collider2D* c = firstCollider_; c; c = c->nextOfBody_)
        Physics2D::Refresh(c);
}

void Rigidbody2D::Awake() {
    for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true))
        collider->FindBody();
}

} // namespace engine
