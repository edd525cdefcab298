#pragma once

#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

// A fading ribbon behind a moving object: a point is laid whenever the object has moved
// minVertexDistance, and each point lives `time` seconds of game time.
class TrailRenderer : public Drawable {
public:
    float time = 0.3f;
    float startWidth = 0.2f, endWidth = 0;
    Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void Advance(float seconds);

    void Awake() override;
    void MakeRoom() override { Awake(); }
    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(Painter& painter, const Camera* camera) override;
    Rect worldBounds() const override;

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    std::vector<Point> points_; // oldest first
    std::vector<Vector2> screen_;
    std::vector<Color> colors_;
};

} // namespace engine
