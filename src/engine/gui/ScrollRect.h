#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/gui/UIEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class RectTransform;

// A view onto content larger than itself: dragging moves the content, which stays clamped to cover
// the viewport, and glides on after a release when inertia is on. The viewport (this object unless
// set) should carry a RectMask2D so the content is clipped to it. The normalised position runs from
// 0 (left, bottom) to 1 (right, top) on each axis. The wheel moves a view that scrolls up and down.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // of the speed kept per second
    float scrollSensitivity = 80;    // viewport units a wheel notch moves the content
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

protected:
    // The content's and the viewport's rectangles in the viewport's own space.
    struct Bounds {
        Rect content, view;
    };
    Bounds bounds();
    RectTransform* viewRect() const;
    // Moves the content by a distance in viewport units, kept within its limits.
    void MoveContent(Vector2 delta);
    // How far the content is outside its limits (what to move it by to fix that).
    Vector2 Correction();

    bool dragging_ = false;
    Vector2 velocity_;
};

} // namespace engine
