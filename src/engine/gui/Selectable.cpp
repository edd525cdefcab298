/*
 * Tracks press and hover flags from pointer events and turns them, once a frame, into the tint of
 * the target graphic.
 */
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
    // Cleared so that a control disabled during a press does not still look pressed when it is
    // enabled again.
    pressed_ = inside_ = false;
}

Graphic* Selectable::graphic() {
    if (targetGraphic)
        return targetGraphic.get();
    // The search runs once even if it finds nothing; a graphic added later has to be set as
    // targetGraphic.
    if (!lookedUp_) {
        lookedUp_ = true;
        ownGraphic_ = GetComponent<Graphic>();
    }
    return ownGraphic_.get();
}

void Selectable::LateUpdate() {
    Graphic* g = graphic();
    if (!g)
        return;
    // The groups' verdict comes from the canvas's rebuild: no walk up the tree per control and frame.
    bool on = interactable && g->groupsInteractable;
    // Disabled wins over pressed. The pressed look needs the pointer inside too, so sliding off a
    // held control shows the normal colour.
    g->stateTint = !on ? disabledColor : pressed_ && inside_ ? pressedColor : normalColor;
}

} // namespace engine
