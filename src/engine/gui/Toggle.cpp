/*
 * Holds an on/off state whose changes all pass through Set, which applies the group's rule, then
 * updates the group, the graphic and the listeners. The group answers by calling setIsOn on its
 * other toggles, so the order of steps matters.
 */
#include "engine/gui/Toggle.h"

#include "engine/gui/Graphic.h"
#include "engine/gui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_)
        group_->Unregister(this);
    group_ = group;
    if (group) {
        // Registered first: the others agree to switch off only if they find this one on in the
        // group's list.
        group->Register(this);
        if (isOn_)
            group->NotifyToggleOn(this);
    }
}

void Toggle::setIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_)
        return;
    // The last toggle on in a group that must keep one stays on.
    if (!on && group_ && !group_->allowSwitchOff && !group_->AnyTogglesOnBesides(this))
        return;
    // Stored before the group is told, for the same reason: until this counts as on, the last one
    // on refuses to switch off.
    isOn_ = on;
    if (on && group_)
        group_->NotifyToggleOn(this);
    if (graphic)
        graphic->setEnabled(on);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        setIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (graphic)
        graphic->setEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (group_)
        group_->Unregister(this);
}

} // namespace engine
