#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

// The shape an object touches others with. Every collider is a trigger: contacts are reported by
// OnTriggerEnter2D/Stay2D/Exit2D and nothing is pushed apart. The shape follows the object's world
// position, rotation and scale; the offset is in the object's local space.
class Collider2D : public Component {
public:
    enum class Kind { Circle, Box, Polygon };

    ~Collider2D() override;

    Kind kind() const { return kind_; }
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    bool isTrigger() const { return true; }

    // The nearest Rigidbody2D on this object or above it, found when the collider is enabled.
    Rigidbody2D* attachedRigidbody() const;

    // Placement as of the last physics step: world bounds, and whether a world point lies inside.
    Rect bounds() const;
    bool OverlapPoint(Vector2 point) const;

    // Creation order; contacts are reported in the order of these numbers so that runs repeat.
    uint64_t serial() const { return serial_; }

protected:
    explicit Collider2D(Kind kind);
    Collider2D(const Collider2D& other);

    // Size or shape changed: the next step rebuilds the shape.
    void MarkShapeDirty();
    // Builds the shape in the object's frame for the object's world scale; false when it has no area
    // (it then touches nothing).
    virtual bool BuildShape(Vector2 scale) = 0;
    virtual const b2Shape* shape() const = 0;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class detail::PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;
    void LayerChanged() final;
    // Made ahead: its place in the contact order is the one of a collider made now.
    void TakeMakingPlace() final;
    void FindBody();
    // Sets the attached body, and tells the physics world and the bodies concerned.
    void AttachTo(Rigidbody2D* body);
    void LeaveBody();

    Kind kind_;
    Vector2 offset_;
    // The body clears this when it goes, so it never outlives it.
    Rigidbody2D* body_ = nullptr;
    Collider2D* nextOfBody_ = nullptr; // the next collider of the same body
    bool registered_ = false;
    // Place in the physics world's list, where the step finds everything it reads of this collider
    // but its transform (kept while parked).
    int slot_ = -1;
    // Head of this collider's list of contacts, valid while linkEpoch_ is the world's.
    int firstContact_ = -1;
    uint64_t linkEpoch_ = 0;
    uint64_t serial_;
};

} // namespace engine
