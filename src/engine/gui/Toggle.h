#pragma once

#include "engine/gui/Selectable.h"
#include "engine/gui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a click. Its graphic (a check mark) shows while it is on. In a group,
// turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state, telling the listeners when it changed.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
