/*
 * Forwards presses and releases to callbacks while the button can be used; one marked notActive
 * answers a release with cbButtonDisable instead.
 */
#include "shell/ButtonPressed.h"

#include "core/EventDispatcher.h"

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/object/GameObject.h"

using namespace engine;

bool ButtonPressed::Interactable() const {
    auto* button = GetComponent<Button>();
    // An object without a Button counts as enabled, but its canvas groups must still allow
    // interaction.
    return (!button || button->interactable) && CanvasGroup::AllowsInteraction(gameObject());
}

void ButtonPressed::OnPointerDown(PointerEventData&) {
    if (!notActive && cbButtonDown && Interactable())
        cbButtonDown(this);
}

void ButtonPressed::OnPointerUp(PointerEventData&) {
    // Posted before any check, so a release on a disabled button hides the tool tip too.
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
    if (!notActive) {
        if (cbButtonUp && Interactable())
            cbButtonUp(this);
    } else if (cbButtonDisable) {
        cbButtonDisable(tabType);
    }
}
