/*
 * Works out where a graphic lies on screen: the local rectangle's centre goes through the
 * transform, while the size takes only its scale, with rotation passed separately.
 */
#include "engine/gui/Graphic.h"

#include "engine/gui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(transform());
}

Graphic::ScreenBox Graphic::screenBox() const {
    RectTransform* rt = rectTransform();
    if (!rt)
        return {};
    Rect r = rt->rect();
    Vector3 scale = rt->lossyScale();
    Vector3 center = rt->TransformPoint({r.center().x, r.center().y, 0});
    return {Vector2(center), {r.width * scale.x, r.height * scale.y}, rt->rotationZ()};
}

} // namespace engine
