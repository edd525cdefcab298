#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"

#include <functional>

namespace engine {
class GameObject;
}

// Fires on a press, or with usePress on a hold of more than half a second. Time held in presses
// too short to fire counts towards the next one.
class UIButtonPressedTooltip : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    static constexpr float kHoldSeconds = 0.5f;

    std::function<void(engine::GameObject*, int)> buttonPressedCallBack;
    int id = 0;
    float timePressed = 0;
    bool isPointerDownButton = false;
    bool usePress = false;

    void SetButtonPressedCallBack(std::function<void(engine::GameObject*, int)> callback, int buttonId) {
        buttonPressedCallBack = std::move(callback);
        id = buttonId;
    }

    void OnPointerDown(engine::PointerEventData&) override { isPointerDownButton = true; }
    void OnPointerUp(engine::PointerEventData&) override { isPointerDownButton = false; }
    void Update() override;
};
