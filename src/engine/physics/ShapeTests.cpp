/*
 * Decides whether two placed shapes touch, answering circle pairs and circle against box with
 * plain distance arithmetic and leaving the rest to Box2D. Overlap picks the test from the shape
 * types and the box flags.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Box2D's rule: shapes touch when the gap between them is under ten machine epsilons.
bool Touching(float distance, float radii) {
    // Overlapping shapes have a negative gap, which counts as 0 and so touches.
    return std::max(0.f, distance - radii) < 10.f * b2_epsilon;
}
} // namespace

bool ShapeTests::Circles(b2Vec2 a, float radiusA, b2Vec2 b, float radiusB) {
    return Touching(b2Distance(a, b), radiusA + radiusB);
}

bool ShapeTests::CircleBox(b2Vec2 center, float radius, const b2PolygonShape& box, const b2Transform& xf) {
    // In the box's own frame its sides follow the axes, so clamping the centre gives the nearest
    // point even for a turned box. With corners (-1,-1) and (1,1), a centre at (3,0) clamps to
    // (1,0); radius 2 just touches. A centre inside clamps to itself, at distance 0.
    b2Vec2 local = b2MulT(xf, center);
    const b2Vec2& lo = box.m_vertices[0];
    const b2Vec2& hi = box.m_vertices[2];
    b2Vec2 nearest(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y));
    return Touching(b2Distance(local, nearest), radius + box.m_radius);
}

bool ShapeTests::Overlap(const b2Shape& a, bool aIsBox, const b2Transform& xfA, const b2Shape& b, bool bIsBox,
                         const b2Transform& xfB) {
    bool aCircle = a.m_type == b2Shape::e_circle, bCircle = b.m_type == b2Shape::e_circle;
    if (aCircle && bCircle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        return Circles(Centre(ca, xfA), ca.m_radius, Centre(cb, xfB), cb.m_radius);
    }
    if (aCircle && bIsBox) {
        const auto& c = static_cast<const b2CircleShape&>(a);
        return CircleBox(Centre(c, xfA), c.m_radius, static_cast<const b2PolygonShape&>(b), xfB);
    }
    if (bCircle && aIsBox) {
        const auto& c = static_cast<const b2CircleShape&>(b);
        return CircleBox(Centre(c, xfB), c.m_radius, static_cast<const b2PolygonShape&>(a), xfA);
    }
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

} // namespace engine
