/*
 * Gathers the rectangles from this object up to the root when enabled, then multiplies their
 * current sizes on request, so calls compound: 100 wide scaled by 1.5 twice becomes 225.
 */
#include "core/ui/AutoSizeForScale.h"

#include "engine/gui/RectTransform.h"

using namespace engine;

void AutoSizeForScale::OnEnable() {
    arrRectTrans.clear();
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rect = dynamic_cast<RectTransform*>(t))
            arrRectTrans.emplace_back(rect);
}

void AutoSizeForScale::SetScaleContent(float scale) {
    for (auto& rect : arrRectTrans) {
        if (!rect)
            continue;
        Rect r = rect->rect();
        rect->SetSizeWithCurrentAnchors(0, r.width * scale);
        rect->SetSizeWithCurrentAnchors(1, r.height * scale);
    }
}
