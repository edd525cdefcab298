/*
 * Rebuilds the Box2D circle from the offset, radius and world scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

bool CircleCollider2D::BuildShape(Vector2 scale) {
    circle_.m_p.Set(offset().x * scale.x, offset().y * scale.y);
    // Mirrored scales count by size: radius 0.5 at scale (-3, 2) becomes 1.5.
    circle_.m_radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return circle_.m_radius > 0;
}

} // namespace engine
