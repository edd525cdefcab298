/*
 * Works out UI rectangles from anchors, pivot and size delta, and writes the resulting local
 * positions into the underlying transform. Changes of shape go through Reshape, which advances one
 * counter shared by all instances and tells the canvas; rect() recomputes when its stored count is
 * behind. Positions are placed by Apply, which first takes over a local position that was set
 * directly. Apply has to run before world corners are read, so GetWorldCorners calls it itself.
 */
#include "engine/gui/RectTransform.h"

#include "engine/gui/Canvas.h"
#include "engine/object/GameObject.h"

#include <algorithm>

namespace engine {

RectTransform::RectTransform() {
    NumberAs<RectTransform>();
    setCanvasRole(RoleByte(CanvasRole::Rect));
    uiChanged = &Reshaped;
}

// The parent and rectangle caches and the placed state are left at their defaults, since a clone
// may get another parent. Its rectShapes_ of 0 differs from the counter, which starts at 1, so the
// first rect() computes.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_), sizeDelta_(other.sizeDelta_) {}

void RectTransform::Reshaped(Transform* changed) {
    // Advanced before the canvas is told, so rectangles read from then on are recomputed.
    ++shapes_;
    Canvas::TreeChanged(changed);
}

void RectTransform::Reshape(Vector2& field, Vector2 value) {
    if (field == value)
        return;
    field = value;
    Reshaped(this);
}

RectTransform* RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent, std::make_unique<RectTransform>());
    return static_cast<RectTransform*>(go->transform());
}

std::unique_ptr<Transform> RectTransform::CloneTransform() const {
    // The copy constructor is protected, which std::make_unique could not reach.
    return std::unique_ptr<Transform>(new RectTransform(*this));
}

RectTransform* RectTransform::parentRect() const {
    ObjectId id = parent() ? parent()->id() : ObjectId{};
    // A root matches the default id straight away and keeps the null parentRect_.
    if (!(id == castParent_)) {
        castParent_ = id;
        parentRect_ = Of(parent());
    }
    return parentRect_;
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    if (!p)
        return {};
    Rect r = p->rect();
    return {r.width, r.height};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p)
        return {};
    Rect r = p->rect();
    // The pivot picks a point within the anchors' span: with anchors 0 and 1, pivot 0.25 and a
    // parent running from -200 to 200, the reference is -100.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {r.x + r.width * a.x, r.y + r.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    // A local position moved by someone else since the last placing is the truth.
    Vector2 local = localPosition();
    if (placed_ && local != written_)
        return local - anchorReference();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // Without this, Apply would see an earlier direct move as the truth and overwrite the new
    // value with it.
    placed_ = false;
    Apply(false);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parent = parentSize();
    Vector2 delta = sizeDelta_;
    // In a parent 400 wide with anchors 0 and 1, a size of 300 gives a delta of -100. Any axis
    // other than 0 means height.
    if (axis == 0)
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    Reshape(sizeDelta_, delta);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vector2 v) {
    // Read before the size changes, because it depends on the size delta. With a centred pivot,
    // size 100 and position 0, moving the minimum to -70 gives size 120 and position -10, and the
    // maximum stays at 50.
    Vector2 max = offsetMax();
    Reshape(sizeDelta_, max - v);
    setAnchoredPosition({v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    Reshape(sizeDelta_, v - min);
    setAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    setAnchors({0, 0}, {1, 1});
    setOffsetMin({left, bottom});
    // The maximum is measured from the upper-right anchor, so insets from the right and top are
    // negative.
    setOffsetMax({-right, -top});
}

Rect RectTransform::rect() const {
    // The parent's size comes from its own rect(), so a stale rectangle refreshes the chain above
    // it as far as needed.
    if (rectShapes_ == shapes_)
        return rect_;
    Vector2 parent = parentSize();
    float w = parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    // With the pivot as origin, a 200 by 100 rectangle with a centred pivot starts at (-100, -50).
    rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    rectShapes_ = shapes_;
    return rect_;
}

void RectTransform::Apply(bool withAncestors) {
    RectTransform* p = parentRect();
    // Ancestors go first, ending with the root's canvas being fitted to the screen, because this
    // position depends on the parent's rectangle.
    if (withAncestors && p)
        p->Apply(true);
    else if (withAncestors && !p)
        if (auto* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr)
            canvas->FitToScreen();
    if (!p)
        return; // a root's place is its canvas's business
    // Takes over a direct move before the local position is rewritten below, which would otherwise
    // undo it.
    anchoredPosition_ = anchoredPosition();
    Vector2 at = anchorReference() + anchoredPosition_;
    setLocalPosition({at.x, at.y, localPosition().z});
    // Kept for anchoredPosition(), which compares it with the local position to detect a later
    // direct move.
    written_ = at;
    placed_ = true;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->Apply();
    Rect r = rect();
    return {Vector2(TransformPoint({r.x, r.y, 0})), Vector2(TransformPoint({r.x, r.yMax(), 0})),
            Vector2(TransformPoint({r.xMax(), r.yMax(), 0})), Vector2(TransformPoint({r.xMax(), r.y, 0}))};
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Going over all four corners keeps the box right for a rotated rectangle, whose extremes can
    // be at any corner.
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    // Does not call Apply, so the answer rests on the transform as last placed.
    return InverseTransformPoint({screen.x, screen.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

} // namespace engine
