#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

bool BoxCollider2D::BuildShape(Vector2 scale) {
    float hx = std::fabs(size_.x * scale.x) / 2;
    float hy = std::fabs(size_.y * scale.y) / 2;
    if (hx <= 0 || hy <= 0)
        return false;
    box_.SetAsBox(hx, hy, b2Vec2(offset().x * scale.x, offset().y * scale.y), 0);
    // Box2D pads polygons with a skin for its solver; triggers must touch at the drawn edge.
    box_.m_radius = 0;
    return true;
}

} // namespace engine
