/*
 * Turns a list of points into a coloured screen polyline and a world rectangle for visibility.
 * Both Draw() and worldBounds() read points through WorldPoint(), so they agree on where the line
 * lies in either space. Draw() refills two member buffers on each call, which keeps their capacity
 * between frames.
 */
#include "engine/render/LineRenderer.h"

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 LineRenderer::GetPosition(int index) const {
    // An index out of range reads as the zero vector, while SetPosition() ignores it.
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPoint(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

void LineRenderer::Draw(Painter& painter, const Camera* camera) {
    if (!camera || painter.drawsNothing() || positions_.size() < 2)
        return;
    screen_.clear();
    colors_.clear();
    // At least 1, as shorter lines have already returned, so the division for t is sound.
    float last = static_cast<float>(positions_.size() - 1);
    // The scroll moves a brightness ripple along the line, as a scrolling strip would.
    float phase = Mathf::Repeat(textureOffset.x + textureOffset.y, 1.f);
    for (size_t i = 0; i < positions_.size(); ++i) {
        Vector3 s = camera->WorldToScreenPoint(WorldPoint(static_cast<int>(i)));
        screen_.push_back({s.x, s.y});
        float t = static_cast<float>(i) / last;
        Color c = Color::Lerp(startColor, endColor, t);
        if (phase != 0) {
            // Brightness swings between 0.5 and 1: with phase 0.25, the point at t = 0.25 gets
            // cos(pi) = -1 and so half brightness. Alpha is left alone.
            float ripple = 0.75f + 0.25f * std::cos((t + phase) * 2 * Mathf::PI);
            c = {c.r * ripple, c.g * ripple, c.b * ripple, c.a};
        }
        colors_.push_back(c);
    }
    // The painter takes one width per polyline, so the two ends are averaged: 0.1 and 0.3 at 50
    // pixels per unit give 10 pixels.
    float width = (startWidth + endWidth) / 2 * camera->pixelsPerUnit();
    painter.DrawPolyline(screen_, width, colors_);
}

Rect LineRenderer::worldBounds() const {
    if (positions_.empty())
        return {};
    Vector3 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Half the wider end pads every side, so the strip's thickness counts as well as its centre
    // line.
    float r = std::max(startWidth, endWidth) / 2;
    return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

} // namespace engine
