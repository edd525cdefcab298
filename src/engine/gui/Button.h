#pragma once

#include "engine/gui/Selectable.h"
#include "engine/gui/UIEvent.h"

namespace engine {

// Calls its listeners when clicked: pressed and released over it, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
