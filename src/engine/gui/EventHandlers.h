#pragma once

#include "engine/gui/PointerEventData.h"

namespace engine {

// The pointer events a UI component can take. A press goes to the front-most element under the
// pointer that catches presses; each event then goes to the nearest component on that element or
// above it that takes that kind of event, so a label inside a button lets the button get the click
// and a button inside a scroll view lets the view get the drag.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Released over the element that took the press, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Held down for EventSystem::holdSeconds without dragging away; sent once per press.
class IPointerHoldHandler {
public:
    virtual ~IPointerHoldHandler() = default;
    virtual void OnPointerHold(PointerEventData& e) = 0;
};
// The wheel turned over the element (sent to the nearest taker, as a drag is).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// The selected element (a text field being typed into) loses the selection when a press lands
// elsewhere.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine
