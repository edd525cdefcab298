/*
 * Lines children up in a row or a column with the same code, by treating sizes as along and across
 * the line instead of width and height. Arrange measures the children to get the size needed, and
 * returns there unless apply is true. Otherwise it walks them again, placing each after the last.
 */
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// A label reports the size its text wants; any other child reports its present rectangle.
Vector2 PreferredSize(RectTransform* child) {
    Rect r = child->rect();
    Vector2 size{r.width, r.height};
    if (auto* text = child->gameObject()->GetComponent<Text>())
        size = {text->preferredWidth(), text->preferredHeight()};
    return size;
}
} // namespace

uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    uint64_t h = Mix(0, spacing);
    // Each flag has its own power of two, so no two combinations share a value: controlled and
    // expanded width in a row give 1 + 4 = 5.
    return Mix(h, childControlWidth + 2.f * childControlHeight + 4.f * childForceExpandWidth +
                      8.f * childForceExpandHeight + 16.f * vertical_);
}

Vector2 HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Rect area,
                                                 bool apply) {
    const int axis = vertical_ ? 1 : 0;
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    Vector2 inner{area.width - padding.left - padding.right, area.height - padding.top - padding.bottom};
    float innerAlong = axis ? inner.y : inner.x, innerAcross = axis ? inner.x : inner.y;
    size_t n = children.size();
    float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0;

    // The result holds the size along the line in x and across it in y, for columns too.
    auto sizeOf = [&](RectTransform* child) {
        Vector2 own{child->rect().width, child->rect().height};
        Vector2 preferred = controlAlong || controlAcross ? PreferredSize(child) : own;
        float along = axis ? own.y : own.x, across = axis ? own.x : own.y;
        // Expanding counts only for a controlled size. Three children in 320 with spacing 10 get
        // (320 - 20) / 3 = 100 each.
        if (controlAlong)
            along = expandAlong && n ? (innerAlong - gaps) / static_cast<float>(n)
                                     : (axis ? preferred.y : preferred.x);
        // Across the line there is nothing to share, so an expanded child takes the full inner
        // size.
        if (controlAcross)
            across = expandAcross ? innerAcross : (axis ? preferred.x : preferred.y);
        return Vector2{along, across};
    };

    float used = gaps, widestAcross = 0;
    for (RectTransform* c : children) {
        Vector2 s = sizeOf(c);
        used += s.x;
        widestAcross = std::max(widestAcross, s.y);
    }
    Vector2 need =
        axis ? Vector2{widestAcross + padding.left + padding.right, used + padding.top + padding.bottom}
             : Vector2{used + padding.left + padding.right, widestAcross + padding.top + padding.bottom};
    if (!apply)
        return need;
    int alongWhere = axis ? row() : column(), acrossWhere = axis ? column() : row();
    // The line is aligned as one block, whereas each child is aligned across it by itself.
    float at = Align(alongWhere, innerAlong, used);
    for (RectTransform* c : children) {
        Vector2 s = sizeOf(c);
        float cross = Align(acrossWhere, innerAcross, s.y);
        // A column swaps along and across back into width and height.
        if (axis)
            Place(c, area, padding.left + cross, padding.top + at, s.y, s.x);
        else
            Place(c, area, padding.left + at, padding.top + cross, s.x, s.y);
        at += s.x + spacing;
    }
    return need;
}

} // namespace engine
