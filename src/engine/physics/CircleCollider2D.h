#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset. The radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    bool BuildShape(Vector2 scale) override;
    const b2Shape* shape() const override { return &circle_; }

private:
    float radius_ = 0.5f;
    b2CircleShape circle_;
};

} // namespace engine
