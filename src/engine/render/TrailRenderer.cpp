/*
 * Keeps a list of aged points behind a moving object and draws them as one polyline. Each
 * LateUpdate ages the points, drops the expired ones and may lay a new one; Draw then projects
 * them, oldest first, and ends the line at the object's present position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

#include <algorithm>

namespace engine {

// A point a frame at most, each living `time`: room for a whole ribbon at 60 frames a second, so that a
// trail growing to its full length in play allocates nothing.
void TrailRenderer::Awake() {
    constexpr float kFramesPerSecond = 60;
    // A negative time counts as 0, since converting a negative float to size_t is undefined. The
    // default 0.3 gives 18 + 2 = 20.
    points_.reserve(static_cast<size_t>(std::max(0.f, time) * kFramesPerSecond) + 2);
}

void TrailRenderer::Clear() {
    points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vector3{};
}

void TrailRenderer::Advance(float seconds) {
    for (Point& p : points_)
        p.age += seconds;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting)
        return;
    // Laid after the ageing, so a new point starts at age 0. With no point left, one is laid even
    // if the object stands still.
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0});
}

void TrailRenderer::LateUpdate() {
    Advance(Time::deltaTime());
}

void TrailRenderer::Draw(Painter& painter, const Camera* camera) {
    // The time check also guards the division by time below.
    if (!camera || painter.drawsNothing() || points_.empty() || time <= 0)
        return;
    screen_.clear();
    colors_.clear();
    for (const Point& p : points_) {
        Vector3 s = camera->WorldToScreenPoint(p.position);
        screen_.push_back({s.x, s.y});
        // Capped at 1 because time may have been shortened since the last Advance.
        colors_.push_back(Color::Lerp(startColor, endColor, std::min(1.f, p.age / time)));
    }
    // The head of the trail is the object itself.
    Vector3 head = camera->WorldToScreenPoint(transform()->position());
    screen_.push_back({head.x, head.y});
    colors_.push_back(startColor);
    if (screen_.size() >= 2)
        painter.DrawPolyline(screen_, (startWidth + endWidth) / 2 * camera->pixelsPerUnit(), colors_);
}

Rect TrailRenderer::worldBounds() const {
    // Starting from the object's own position covers the head and the case of no points.
    Vector3 lo = transform()->position(), hi = lo;
    for (const Point& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    float r = std::max(startWidth, endWidth) / 2;
    return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

} // namespace engine
