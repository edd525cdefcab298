#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

// Overlap tests for the pairs a busy step is made of, without Box2D's general distance routine: two
// circles, or a circle and a box. They give Box2D's answer (shapes closer than its tolerance touch);
// any other pair goes to Box2D.
class ShapeTests {
public:
    static bool Circles(b2Vec2 a, float radiusA, b2Vec2 b, float radiusB);
    // `box` as SetAsBox makes it (vertices 0 and 2 are its lower and upper corners in its own frame),
    // placed at `xf`.
    static bool CircleBox(b2Vec2 center, float radius, const b2PolygonShape& box, const b2Transform& xf);
    // Either of the above when the shapes are a circle and a circle or box, else Box2D's test.
    // `aIsBox` and `bIsBox` say that a polygon was made by SetAsBox.
    static bool Overlap(const b2Shape& a, bool aIsBox, const b2Transform& xfA, const b2Shape& b, bool bIsBox,
                        const b2Transform& xfB);
    // Where a circle's centre lies in the world.
    static b2Vec2 Centre(const b2CircleShape& circle, const b2Transform& xf) { return b2Mul(xf, circle.m_p); }
};

} // namespace engine
