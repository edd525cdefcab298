#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"

#include <functional>

// A button that acts on release only while the finger is still over it.
class UIButtonOnClickHover : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    bool isHover = false;
    std::function<void(int)> buttonUpCallBack;
    int id = 0;

    void SetButtonUpCallBack(std::function<void(int)> callback, int buttonId) {
        buttonUpCallBack = std::move(callback);
        id = buttonId;
    }

    // Taking the press is what makes the release come here.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {
        if (isHover && buttonUpCallBack)
            buttonUpCallBack(id);
    }
    void OnPointerEnter(engine::PointerEventData&) override { isHover = true; }
    void OnPointerExit(engine::PointerEventData&) override { isHover = false; }
    // Taken so that a drag over the button does not reach a scroll view behind it.
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
};
