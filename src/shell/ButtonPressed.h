/*
 * Stores a button's identity, its hover and switched-off flags, and the callbacks its owner
 * installs. Pointer events come in through the handler interfaces; enter and exit just flip the
 * hover flag, while down and up have bodies of their own. Each event has a single callback slot,
 * so installing a callback replaces the earlier one.
 */
#pragma once

#include "data/types/TabType.h"

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"

#include <functional>

// A press-and-release button with an action for when it is switched off (a locked tab, say).
class ButtonPressed : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    int idInListView = 0;
    TAB_TYPE tabType = TAB_TYPE::TAB_PLAY;
    bool notActive = false;
    int id = 0;
    bool isHover = false;
    std::function<void(ButtonPressed*)> cbButtonUp, cbButtonDown;
    std::function<void(TAB_TYPE)> cbButtonDisable;

    // Tooltip::SetHideSelf uses this slot too, so setting another callback on a tooltip's own
    // button ends its hide-on-release.
    void SetEventButtonUp(std::function<void(ButtonPressed*)> callback) { cbButtonUp = std::move(callback); }
    void SetEventButtonDown(std::function<void(ButtonPressed*)> callback) {
        cbButtonDown = std::move(callback);
    }
    void SetEventButtonDisable(std::function<void(TAB_TYPE)> callback) {
        cbButtonDisable = std::move(callback);
    }

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override { isHover = true; }
    void OnPointerExit(engine::PointerEventData&) override { isHover = false; }

private:
    bool Interactable() const;
};
