#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/math/Vector.h"
#include "engine/object/Transform.h"

#include <array>
#include <string>

namespace engine {

// A UI transform: a rectangle placed by anchors in its parent's rectangle. Anchors and pivot are
// fractions (0..1) of the parent's rectangle and of its own; anchoredPosition is the pivot's offset
// from the anchors' reference point and sizeDelta what the size adds to the anchors' span, both in
// canvas units. The local position of the underlying transform follows from them, so world positions
// of UI objects are screen pixels (the canvas scales its root to the screen). A local position set
// directly (a tween, say) is taken over as the new anchored position.
class RectTransform : public Transform {
public:
    RectTransform();

    // A new UI object below `parent` (a canvas or another UI object).
    static RectTransform* CreateObject(std::string name, Transform* parent = nullptr);
    // The transform as a rect transform, or null for a plain one.
    static RectTransform* Of(Transform* t) {
        return t && t->canvasRole() == RoleByte(CanvasRole::Rect) ? static_cast<RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v) { Reshape(anchorMin_, v); }
    void setAnchorMax(Vector2 v) { Reshape(anchorMax_, v); }
    void setAnchors(Vector2 min, Vector2 max) { Reshape(anchorMin_, min), Reshape(anchorMax_, max); }
    void setPivot(Vector2 v) { Reshape(pivot_, v); }
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v) { Reshape(sizeDelta_, v); }
    // The size along one axis whatever the anchors (the size delta is adjusted).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // Stretches to the parent's rectangle with the given insets (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the object's own space: the pivot is at (0, 0). Kept until a rectangle's shape
    // or the UI's tree changes anywhere.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned screen rectangle around the world corners.
    Rect screenRect() const;
    // Whether a screen point lies inside the rectangle (rotation and scale respected).
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in the rectangle's own space (pivot at the origin, canvas units).
    Vector2 ScreenToLocal(Vector2 screen) const;

    // Places the local position from the anchors; the ancestors first when `withAncestors`.
    void Apply(bool withAncestors = true);

    std::unique_ptr<Transform> CloneTransform() const override;

protected:
    RectTransform(const RectTransform& other);

private:
    // A change of shape: every kept rectangle is out of date, and the canvas above lays out again.
    void Reshape(Vector2& field, Vector2 value);
    static void Reshaped(Transform* changed);
    static inline uint64_t shapes_ = 1; // bumped by every change of a rectangle's shape or the UI tree

    Vector2 parentSize() const;
    // The parent as a rect transform, or null; cached per parent object (ids are never reused).
    RectTransform* parentRect() const;
    Vector2 anchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 written_; // the local position last placed, to notice direct moves
    bool placed_ = false;
    mutable ObjectId castParent_{};
    mutable RectTransform* parentRect_ = nullptr;
    mutable Rect rect_;
    mutable uint64_t rectShapes_ = 0; // shapes_ when rect_ was worked out
};

} // namespace engine
