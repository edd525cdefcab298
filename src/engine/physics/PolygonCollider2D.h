#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// The convex hull of 3 to 8 points in the object's local space (shifted by the offset).
class PolygonCollider2D : public Collider2D {
public:
    static constexpr size_t kMaxPoints = b2_maxPolygonVertices;

    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    // Throws std::invalid_argument for fewer than 3 or more than kMaxPoints points.
    void setPoints(std::vector<Vector2> points);

protected:
    bool BuildShape(Vector2 scale) override;
    const b2Shape* shape() const override { return &polygon_; }

private:
    std::vector<Vector2> points_;
    b2PolygonShape polygon_;
};

} // namespace engine
