#include "engine/physics/Collider2D.h"

#include "engine/math/Mathf.h"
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

Collider2D::Collider2D(Kind kind) : kind_(kind), serial_(NextSerial()) {
    xf_.SetIdentity();
}

// A copy is a new collider: it gets its own place in the contact order and is not registered yet.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), kind_(other.kind_), offset_(other.offset_), serial_(NextSerial()) {
    xf_.SetIdentity();
}

Collider2D::~Collider2D() {
    Physics2D::Forget(this);
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    dirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_.get();
}

void Collider2D::OnEnable() {
    FindBody();
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

void Collider2D::FindBody() {
    body_ = GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::Refresh(Rigidbody2D* body) {
    Transform* t = transform();
    Vector3 scale = t->lossyScale();
    if (dirty_ || scale.x != builtScale_.x || scale.y != builtScale_.y) {
        hasArea_ = BuildShape({scale.x, scale.y});
        builtScale_ = {scale.x, scale.y};
        dirty_ = false;
    }
    placed_ = false;
    if (!hasArea_)
        return false;
    if (body && !body->simulated())
        return false;
    Vector3 p = t->position();
    xf_.p.Set(p.x, p.y);
    // Most shapes never turn: the sine and cosine are worked out again only when the angle changed.
    if (float angle = t->rotationZ() * Mathf::Deg2Rad; angle != builtAngle_) {
        xf_.q.Set(angle);
        builtAngle_ = angle;
    }
    depth_ = p.z;
    placed_ = true;
    return true;
}

Rect Collider2D::bounds() const {
    if (!placed_)
        return {};
    b2AABB box;
    shape()->ComputeAABB(&box, xf_, 0);
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return placed_ && shape()->TestPoint(xf_, b2Vec2(point.x, point.y));
}

} // namespace engine
