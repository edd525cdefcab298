#include "engine/gui/Selectable.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/object/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
}
void Selectable::OnDisable() {
    pressed_ = inside_ = false;
}

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!graphic)
        return;
    graphic->stateTint = !IsInteractable() ? disabledColor : pressed_ && inside_ ? pressedColor : normalColor;
}

} // namespace engine
