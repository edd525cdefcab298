/*
 * Holds a polygon in local points and turns it into a Box2D shape on demand. Setting points only
 * stores them and marks the shape dirty; BuildShape later applies offset and scale and refuses
 * points without area.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : Collider2D(Kind::Polygon), points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    if (points.size() < 3 || points.size() > kMaxPoints)
        throw std::invalid_argument("a polygon collider needs 3 to 8 points");
    points_ = std::move(points);
    MarkShapeDirty();
}

namespace {
// Box2D's hull building gives up on points that are all (nearly) on one line; such a shape has no area.
bool HasArea(const b2Vec2* p, size_t n) {
    size_t a = 0, b = 0;
    float longest = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (float d = b2DistanceSquared(p[i], p[j]); d > longest) {
                longest = d;
                a = i;
                b = j;
            }
    // Nearly coincident points end here, which also keeps the division by length below away from
    // zero.
    if (longest <= b2_linearSlop * b2_linearSlop)
        return false;
    b2Vec2 axis = p[b] - p[a];
    float length = axis.Length();
    // The cross product over the length is a point's distance from the line through the two
    // farthest points: for (0,0), (4,0), (2,1) it is 4 / 4 = 1, so there is area.
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(b2Cross(axis, p[i] - p[a])) / length > b2_linearSlop)
            return true;
    return false;
}
} // namespace

bool PolygonCollider2D::BuildShape(Vector2 scale) {
    std::array<b2Vec2, kMaxPoints> world;
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i)
        world[i].Set((points_[i].x + offset().x) * scale.x, (points_[i].y + offset().y) * scale.y);
    if (!HasArea(world.data(), n))
        return false;
    polygon_.Set(world.data(), static_cast<int32>(n));
    // Box2D gives polygons a thin skin by default; without it contact begins at the real edges.
    polygon_.m_radius = 0;
    return true;
}

} // namespace engine
