#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"

// Presses the button in a little while the finger is down.
class UIButtonScale : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kSeconds = 0.15f;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
};
