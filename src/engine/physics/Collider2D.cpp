/*
 * Ties a collider to its body and to the physics world. Enabling finds the body and registers the
 * collider; later changes of offset, layer or body are passed on, because the world keeps its own
 * copy of what a step reads. Colliders of one body form a singly linked list headed in the body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

Collider2D::Collider2D(Kind kind) : kind_(kind), serial_(NextSerial()) {}

// A copy is a new collider: it gets its own place in the contact order and is not registered yet.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), kind_(other.kind_), offset_(other.offset_), serial_(NextSerial()) {}

void Collider2D::TakeMakingPlace() {
    serial_ = NextSerial();
}

Collider2D::~Collider2D() {
    LeaveBody();
    Physics2D::Forget(this);
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
    Physics2D::ShapeChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_;
}

void Collider2D::OnEnable() {
    // The body comes first, so that registering already records it as the collider's owner.
    FindBody();
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

void Collider2D::LayerChanged() {
    Physics2D::Refresh(this);
}

void Collider2D::FindBody() {
    AttachTo(GetComponentInParent<Rigidbody2D>());
}

void Collider2D::AttachTo(Rigidbody2D* body) {
    if (body == body_)
        return;
    // There is only one link per collider, so it must leave the old list before joining another.
    LeaveBody();
    body_ = body;
    if (body) {
        nextOfBody_ = body->firstCollider_;
        body->firstCollider_ = this;
    }
    Physics2D::Refresh(this);
}

void Collider2D::LeaveBody() {
    if (!body_)
        return;
    Collider2D** link = &body_->firstCollider_;
    // No end check: a set body_ means this collider is in that body's list.
    while (*link != this)
        link = &(*link)->nextOfBody_;
    *link = nextOfBody_;
    nextOfBody_ = nullptr;
    body_ = nullptr;
}

Rect Collider2D::bounds() const {
    b2Transform xf;
    // A collider that is disabled, has no area or was not yet placed gives an empty Rect.
    if (!Physics2D::Placement(this, xf))
        return {};
    b2AABB box;
    shape()->ComputeAABB(&box, xf, 0);
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    b2Transform xf;
    return Physics2D::Placement(this, xf) && shape()->TestPoint(xf, b2Vec2(point.x, point.y));
}

} // namespace engine
