#pragma once

#include "shell/ButtonPressed.h"

#include <functional>

// A press-and-hold trigger on a control: a press action on pointer down and a release action on pointer
// up, each given the trigger's id. It replaces the button's own press handling: neither the base's
// callbacks nor its hide-the-tooltips post run.
class BuffTooltip : public ButtonPressed {
public:
    std::function<void(int)> actDown, actUp;

    // Either action may be null.
    void SetDelegateEvent(std::function<void(int)> down, std::function<void(int)> up, int idTrigger);
    // Clears both actions; the id stays.
    void RemoveDelegate();

    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
};
