#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/gui/Text.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

// Places the active children of its object in sibling order. The layout runs when the canvas is
// rebuilt and something it depends on has changed (children added, removed, reordered, shown or
// hidden, resized, or the group's own size or settings), not every frame. Laid-out children are
// anchored at the group's top left.
class LayoutGroup : public Component {
public:
    LayoutGroup() { setCanvasRole(RoleByte(CanvasRole::Layout)); }
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grow or shrink the group's own rectangle to what the children need (scroll contents).
    bool fitContentWidth = false;
    bool fitContentHeight = false;

    // Runs the layout now if anything changed since the last one.
    void LayoutIfChanged();
    // Whether the next LayoutIfChanged would lay out.
    bool Changed() { return Signature() != signature_; }
    // Runs it at the next rebuild whatever changed.
    void SetDirty() { signature_ = 0; }
    int layoutCount() const { return layoutCount_; }

protected:
    // Places the children in the area (parent-local, y up) or, with apply off, only measures: returns
    // the size the children need, padding included.
    virtual Vector2 Arrange(const std::vector<RectTransform*>& children, Rect area, bool apply) = 0;
    virtual uint64_t SettingsHash() const = 0;

    // Puts a child's rectangle at (x, y) from the area's top left (y down), w by h.
    static void Place(RectTransform* child, Rect area, float x, float y, float w, float h);
    // The offset that aligns content of `used` length in `available`: 0 start, 1 middle, 2 end.
    static float Align(int where, float available, float used);
    int column() const { return static_cast<int>(childAlignment) % 3; }
    int row() const { return static_cast<int>(childAlignment) / 3; }

    static uint64_t Mix(uint64_t hash, float value);

private:
    uint64_t Signature();
    std::vector<RectTransform*> children_;
    uint64_t signature_ = 0;
    int layoutCount_ = 0;
};

} // namespace engine
