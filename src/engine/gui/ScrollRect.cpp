/*
 * Scrolls content by changing its anchored position, with limits and distances measured in the
 * viewport's own space. Drags, the wheel, the glide and the normalised setters all end in
 * MoveContent, which moves, clamps through Correction and raises onValueChanged. OnDrag also
 * tracks a velocity, which LateUpdate uses up after the release.
 */
#include "engine/gui/ScrollRect.h"

#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (viewport)
        return viewport.get();
    return RectTransform::Of(transform());
}

ScrollRect::Bounds ScrollRect::bounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c)
        return {};
    // Comes before ScreenToLocal because it places the content and its ancestors, so a viewport
    // above the content is up to date when it converts the points.
    auto corners = c->GetWorldCorners();
    Vector2 a = view->ScreenToLocal(corners[0]), b = view->ScreenToLocal(corners[2]);
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)},
            view->rect()};
}

Vector2 ScrollRect::Correction() {
    Bounds b = bounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize, bool fromTop) {
        // For a view from 0 to 400, content 1000 wide starting at 30 needs -30; starting at -700
        // it ends at 300 and needs +100.
        if (cSize <= vSize) // content smaller than the view: it sits at the start (left, or top)
            return fromTop ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
        if (cMin > vMin)
            return vMin - cMin;
        if (cMin + cSize < vMin + vSize)
            return (vMin + vSize) - (cMin + cSize);
        return 0.f;
    };
    return {axis(b.content.x, b.content.width, b.view.x, b.view.width, false),
            axis(b.content.y, b.content.height, b.view.y, b.view.height, true)};
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view)
        return;
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    // Taken before the move so that the event fires only when the clamped result really differs.
    // Content that fits the view reports a constant position and raises none.
    Vector2 before = normalizedPosition();
    // Viewport units to the content's parent's units.
    float ratio = c->parent() ? view->lossyScale().x / c->parent()->lossyScale().x : 1;
    c->setAnchoredPosition(c->anchoredPosition() + delta * ratio);
    // The correction is not limited by the horizontal and vertical switches, so a locked axis is
    // still aligned and clamped.
    Vector2 fix = Correction();
    if (fix != Vector2{})
        c->setAnchoredPosition(c->anchoredPosition() + fix * ratio);
    if (normalizedPosition() != before)
        onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds b = bounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content 1000 wide starting 150 left of a 400 wide view gives 150 / 600 = 0.25. Content
        // that fits has no range to divide by and gives 0.
        return cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.f, 1.f) : 0.f;
    };
    Vector2 n{axis(b.content.x, b.content.width, b.view.x, b.view.width),
              axis(b.content.y, b.content.height, b.view.y, b.view.height)};
    if (b.content.height <= b.view.height)
        n.y = 1; // short content sits at the top
    return n;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    Bounds b = bounds();
    position = {std::clamp(position.x, 0.f, 1.f), std::clamp(position.y, 0.f, 1.f)};
    // The inverse of normalizedPosition. Content that fits has a range of 0, and MoveContent then
    // aligns it to the left or top.
    Vector2 target{b.view.x - position.x * std::max(0.f, b.content.width - b.view.width),
                   b.view.y - position.y * std::max(0.f, b.content.height - b.view.height)};
    MoveContent({target.x - b.content.x, target.y - b.content.y});
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    // The other axis is read back and passed on, as the shared setter takes both.
    setNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view)
        return;
    Vector3 s = view->lossyScale();
    // Pointer movement is in screen pixels; dividing by the scale gives viewport units, and a zero
    // scale gives no movement.
    Vector2 delta{s.x != 0 ? e.delta.x / s.x : 0, s.y != 0 ? e.delta.y / s.y : 0};
    MoveContent(delta);
    float dt = Time::unscaledDeltaTime();
    // A frame of 0.02 s lets the newest speed count for a fifth. A zero frame time is skipped, as
    // it would divide by zero.
    if (dt > 0) // smoothed so the last jittery frame does not decide the glide
        velocity_ = Vector2::Lerp(velocity_, delta / dt, std::min(1.f, dt * 10));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia)
        velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!vertical || dragging_)
        return;
    // Ends any glide, so it does not carry on after the wheel step.
    velocity_ = {};
    // Turned away from the user, the wheel brings the rows above into view: the content goes down.
    MoveContent({0, -e.scrollDelta * scrollSensitivity});
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity_ == Vector2{})
        return;
    float dt = Time::unscaledDeltaTime();
    // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 is about 135
    // after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    // Decay alone would only approach zero, so a speed below 1 unit a second counts as stopped.
    if (velocity_.magnitude() < 1)
        velocity_ = {};
    Bounds before = bounds();
    MoveContent(velocity_ * dt);
    Bounds after = bounds();
    // Stopped by a limit: the glide ends there.
    if (std::fabs(after.content.x - before.content.x) < 1e-4f)
        velocity_.x = 0;
    if (std::fabs(after.content.y - before.content.y) < 1e-4f)
        velocity_.y = 0;
}

} // namespace engine
