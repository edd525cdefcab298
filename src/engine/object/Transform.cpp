/*
 * Converts between local and world placement and keeps the parent, child and scene root lists in
 * step. A root answers from its local values; a child keeps derived world values, which a change
 * above it marks stale and the next read derives again, parent first. Moving to another parent
 * goes through Detach, which finds the list holding the transform from parent_ or the object's
 * rootScene_, so those fields and the lists must change together.
 */
#include "engine/object/Transform.h"

#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

namespace {
// The cosine and sine of the angle asked for last: a frame's points mostly turn by the same few
// angles (most by none), one after another. Kept by the angle's bits, so that -0 and 0 stay apart.
struct Turn {
    // The starting values are already correct for an angle of +0, whose bits are all zero.
    uint32_t degreesBits = 0;
    float c = 1, s = 0;
};
Turn lastTurn;

// Positive angles turn counter-clockwise: (0, 1) by 90 degrees gives (-1, 0).
Vector2 RotateBy(Vector2 v, float degrees) {
    uint32_t bits = std::bit_cast<uint32_t>(degrees);
    if (bits != lastTurn.degreesBits) {
        float r = degrees * Mathf::Deg2Rad;
        lastTurn = {bits, std::cos(r), std::sin(r)};
    }
    const float c = lastTurn.c, s = lastTurn.s;
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A zero scale cannot be undone, so the result is 0 in place of an infinity or NaN.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}
} // namespace

// Whole cache lines: the arena places objects of a size in whole lines on line boundaries, so the
// local values never straddle two lines.
static_assert(sizeof(Transform) == 192);

Transform::Transform() {
    // Keeps the World from waking a transform, listing it for updates or destroying it apart from
    // its object.
    receivesCallbacks_ = false;
    NumberAs<Transform>();
}

Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    receivesCallbacks_ = false;
}

std::unique_ptr<Transform> Transform::CloneTransform() const {
    // The copy constructor is protected, so make_unique could not reach it.
    return std::unique_ptr<Transform>(new Transform(*this));
}

Vector3 Transform::up() const {
    return RotateBy({0, 1}, rotationZ());
}
Vector3 Transform::right() const {
    return RotateBy({1, 0}, rotationZ());
}
void Transform::setUp(Vector2 direction) {
    // Up at angle a is (-sin a, cos a), hence the swapped arguments: direction (1, 0) gives -90
    // degrees.
    setRotationZ(std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg);
}

// Must run only for a child, since parent_ is followed unchecked. Under a parent at (10, 0) turned
// by 90 degrees with scale 2, local (1, 0) lands at (10, 2).
void Transform::Derive() const {
    world_.position = parent_->TransformPoint(localPosition_);
    world_.rotation = parent_->rotationZ() + localRotation_;
    Vector3 p = parent_->lossyScale();
    world_.scale = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    worldStale_ = false;
}

// Stopping at a stale child is enough: a child is derived through its parent, so nothing below a
// stale one can be fresh.
void Transform::MarkChildrenStale() {
    for (Transform* child : children_)
        if (!child->worldStale_) {
            child->worldStale_ = true;
            child->MarkChildrenStale();
        }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 s = lossyScale();
    Vector3 origin = position();
    Vector2 planar = RotateBy({local.x * s.x, local.y * s.y}, rotationZ());
    return {origin.x + planar.x, origin.y + planar.y, origin.z + local.z * s.z};
}

// Undoes TransformPoint in reverse order: move, turn back, then unscale. With the parent from the
// example in Derive, (10, 2) becomes (0, 2), then (2, 0), then (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 d = world - position();
    Vector2 planar = RotateBy({d.x, d.y}, -rotationZ());
    return {SafeDivide(planar.x, s.x), SafeDivide(planar.y, s.y), SafeDivide(d.z, s.z)};
}

// Scale and position play no part, so the length is kept.
Vector3 Transform::TransformDirection(Vector3 local) const {
    Vector2 planar = RotateBy({local.x, local.y}, rotationZ());
    return {planar.x, planar.y, local.z};
}

std::vector<Transform*>& Transform::siblings() const {
    if (parent_)
        return parent_->children_;
    return gameObject()->rootScene_->roots_;
}

void Transform::ReserveSiblings(size_t more) {
    std::vector<Transform*>& list = siblings();
    list.reserve(list.size() + more);
}

void Transform::Detach() {
    auto& list = siblings();
    std::erase(list, this);
    if (parent_)
        ++parent_->hierarchyVersion_;
    // Cleared before Moved(), which for a stale transform with a parent returns early and would
    // leave the children unmarked.
    parent_ = nullptr;
    // Stale from now on, so that it derives them afresh once it is a child again.
    worldStale_ = true;
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // A loop in the parent chain would make root() and the world values recurse or walk without
    // end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("{} cannot become a child of its own descendant", name());
        return;
    }
    // Read before Detach, after which these calls would return the local values.
    Vector3 worldPos = position(), worldScale = lossyScale();
    float worldRot = rotationZ();
    Scene* scene = gameObject()->scene();
    // The old parent's canvas is told here, and the new one after the move.
    if (parent_)
        parent_->NoteUiChange();
    Detach();
    GameObject* go = gameObject();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        ++parent->hierarchyVersion_;
        go->rootScene_ = nullptr;
    } else {
        go->rootScene_ = scene;
        scene->roots_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotationZ(worldRot);
        // Scales multiply along the chain, so world scale 4 under a parent of scale 2 needs local
        // scale 2.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        setLocalScale(
            {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)});
    }
    NoteUiChange();
    // During a build the active state is settled when the outermost build ends.
    if (!World::Get().building())
        go->UpdateActiveInHierarchy(!parent_ || parent_->gameObject()->activeInHierarchy());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Only the first child with a matching name is followed; a later one of the same name is
        // not tried if the rest of the path fails.
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself, which SetSiblingIndex does not need but callers must
// allow for.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    std::erase(list, this);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (parent_) {
        ++parent_->hierarchyVersion_;
        parent_->NoteUiChange();
    }
}

void Transform::SetAsLastSibling() {
    // One past the end once this transform is taken out, so the clamp brings it to the last place:
    // 3 becomes 2 among three siblings.
    SetSiblingIndex(static_cast<int>(siblings().size()));
}

} // namespace engine
