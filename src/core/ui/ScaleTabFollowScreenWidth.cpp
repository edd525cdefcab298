/*
 * Sets its width once, on Start, so later changes of the followed rectangle are not picked up.
 */
#include "core/ui/ScaleTabFollowScreenWidth.h"

#include "engine/gui/RectTransform.h"

using namespace engine;

void ScaleTabFollowScreenWidth::Start() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (own && rectFollow)
        own->SetSizeWithCurrentAnchors(0, rectFollow->rect().width * percent / 100);
}
