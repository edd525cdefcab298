/*
 * Tweens the scale to 0.95 on press and to exactly 1 on release, whatever it was before.
 */
#include "core/ui/UIButtonScale.h"

#include "engine/tween/Tweens.h"

using namespace engine;

void UIButtonScale::OnPointerDown(PointerEventData&) {
    Tweens::Scale(transform(), kPressedScale, kSeconds);
}
void UIButtonScale::OnPointerUp(PointerEventData&) {
    Tweens::Scale(transform(), 1.f, kSeconds);
}
