/*
 * Stores a press and a release action with one id, and runs each on its pointer event unless it is
 * null or notActive is set.
 */
#include "progression/buffs/BuffTooltip.h"

void BuffTooltip::SetDelegateEvent(std::function<void(int)> down, std::function<void(int)> up,
                                   int idTrigger) {
    actDown = std::move(down);
    actUp = std::move(up);
    id = idTrigger;
}

void BuffTooltip::RemoveDelegate() {
    actDown = nullptr;
    actUp = nullptr;
}

void BuffTooltip::OnPointerUp(engine::PointerEventData&) {
    if (actUp && !notActive)
        actUp(id);
}

void BuffTooltip::OnPointerDown(engine::PointerEventData&) {
    if (actDown && !notActive)
        actDown(id);
}
