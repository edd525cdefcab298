/*
 * Pointer events only set a flag, and Update turns it into at most one callback per press.
 */
#include "core/ui/UIButtonPressedTooltip.h"

#include "engine/loop/Time.h"

using namespace engine;

void UIButtonPressedTooltip::Update() {
    if (!usePress) {
        if (isPointerDownButton) {
            isPointerDownButton = false;
            if (buttonPressedCallBack)
                buttonPressedCallBack(gameObject(), id);
        }
        return;
    }
    if (!isPointerDownButton)
        return;
    timePressed += Time::deltaTime();
    // A press released after 0.3 seconds leaves timePressed at 0.3, so the next hold fires after a
    // little over 0.2.
    if (timePressed > kHoldSeconds && buttonPressedCallBack) {
        buttonPressedCallBack(gameObject(), id);
        isPointerDownButton = false;
        timePressed = 0;
    }
}
