#pragma once

#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

// A strip through points (beams, warning lines, bolts), its width and colour running from the first
// point to the last. The texture offset scrolls a strip texture; shapes without art show it as a
// shift of the colour along the line, so an animated bolt still flickers.
class LineRenderer : public Drawable {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    Vector2 textureOffset;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }

    // A point in the world, whatever the space the points are kept in.
    Vector3 WorldPoint(int index) const;

    void Draw(Painter& painter, const Camera* camera) override;
    Rect worldBounds() const override;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector2> screen_;
    std::vector<Color> colors_;
};

} // namespace engine
