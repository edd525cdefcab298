/*
 * Hashes what the layout depends on and runs the subclass's Arrange only when that hash differs
 * from the one kept after the last run. LayoutIfChanged gathers the active children, fits the
 * group to them if asked, arranges them and stores a fresh hash. Place and Align turn a subclass's
 * offsets into child rectangles.
 */
#include "engine/gui/LayoutGroup.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"

#include <cstring>

namespace engine {

// Works on the float's bits. Multiplying after each xor makes the result depend on order as well
// as on the values.
uint64_t LayoutGroup::Mix(uint64_t hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

uint64_t LayoutGroup::Signature() {
    RectTransform* rt = RectTransform::Of(transform());
    uint64_t h = 14695981039346656037ull;
    Rect r = rt->rect();
    h = Mix(h, r.width);
    h = Mix(h, r.height);
    h = Mix(h, static_cast<float>(rt->hierarchyVersion()));
    h = Mix(h, padding.left);
    h = Mix(h, padding.right);
    h = Mix(h, padding.top);
    h = Mix(h, padding.bottom);
    h = Mix(h, static_cast<float>(childAlignment));
    // Packs the two flags into one distinct value from 0 to 3.
    h = Mix(h, fitContentWidth + 2.f * fitContentHeight);
    h ^= SettingsHash();
    for (Transform* child : rt->children()) {
        RectTransform* c = RectTransform::Of(child);
        if (!c)
            continue;
        h = Mix(h, child->gameObject()->activeSelf() ? 1.f : 2.f);
        Vector2 size = c->sizeDelta();
        h = Mix(h, size.x);
        h = Mix(h, size.y);
    }
    return h | 1; // never 0, which means "dirty"
}

void LayoutGroup::LayoutIfChanged() {
    uint64_t now = Signature();
    if (now == signature_)
        return;
    RectTransform* rt = RectTransform::Of(transform());
    children_.clear();
    for (Transform* child : rt->children())
        if (RectTransform* c = RectTransform::Of(child); c && child->gameObject()->activeSelf())
            children_.push_back(c);
    if (fitContentWidth || fitContentHeight) {
        // This pass only measures; the placing pass below reads rect() again to get the fitted
        // size.
        Vector2 need = Arrange(children_, rt->rect(), false);
        if (fitContentWidth)
            rt->SetSizeWithCurrentAnchors(0, need.x);
        if (fitContentHeight)
            rt->SetSizeWithCurrentAnchors(1, need.y);
        rt->Apply(false);
    }
    Arrange(children_, rt->rect(), true);
    ++layoutCount_;
    // Hashed again because fitting and Place change sizes that go into the hash; storing the
    // earlier value would trigger another layout next time.
    signature_ = Signature();
}

void LayoutGroup::Place(RectTransform* child, Rect area, float x, float y, float w, float h) {
    child->setAnchors({0, 1}, {0, 1});
    child->setSizeDelta({w, h});
    Vector2 pivot = child->pivot();
    // Anchored to the parent's top left; the area is in the parent's own space, whose top left is
    // the anchor point.
    RectTransform* parent = RectTransform::Of(child->parent());
    Rect pr = parent->rect();
    // With the area equal to the parent's rectangle, x 10, y 20, size 100 by 40 and a centred
    // pivot, left is 10, top is -20 and the anchored position is (60, -40).
    float left = area.x - pr.x + x, top = area.yMax() - pr.yMax() - y;
    child->setAnchoredPosition({left + pivot.x * w, top - (1 - pivot.y) * h});
}

float LayoutGroup::Align(int where, float available, float used) {
    return where == 0 ? 0 : where == 1 ? (available - used) / 2 : available - used;
}

} // namespace engine
