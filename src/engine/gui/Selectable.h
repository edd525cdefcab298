#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Graphic;

// The shared part of controls: whether they take presses, and the tint of their target graphic for
// the normal, pressed and disabled looks.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the object's own graphic when not set
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    // Interactable, enabled, active, and not locked by a canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* graphic();
    bool pressed_ = false;
    Ref<Graphic> ownGraphic_;
    bool lookedUp_ = false;
    bool inside_ = false;
};

} // namespace engine
