#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class CreditsController;

// The credits' scroll area: a drag pauses the roll; a pointer that enters and leaves without dragging
// closes it.
class ScrollViewCreditsEvent : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
public:
    engine::Ref<CreditsController> creditsController;
    bool isDrag = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void Pause();
};
