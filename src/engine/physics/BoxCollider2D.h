#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset that turns with the object.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}

    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

protected:
    bool BuildShape(Vector2 scale) override;
    const b2Shape* shape() const override { return &box_; }

private:
    Vector2 size_{1, 1};
    b2PolygonShape box_;
};

} // namespace engine
