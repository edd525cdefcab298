#pragma once

#include "engine/gui/PointerEventData.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Routes the pointer to the UI once per frame, in the input phase after Input has read its events.
// A press goes to the front-most element that catches presses: canvases back to front by sorting
// layer and order, then the elements of a canvas in drawing (sibling) order; a canvas group that
// does not block lets presses through, and elements outside a mask's rectangle are not hit. Raw
// touches stay readable through Input for code that wants the phases themselves.
class EventSystem {
public:
    static inline float dragThreshold = 10; // screen pixels before a press becomes a drag
    static inline float holdSeconds = 0.5f; // real seconds before a press counts as held

    // Hooks the event pass into the frame loop (the first canvas does it).
    static void EnsureHooked();
    // Lays the canvases out and sends this frame's pointer events.
    static void Process();

    // The front-most element catching presses at a screen point, or null.
    static GameObject* Raycast(Vector2 screen);
    // Whether the pointer is over an element that catches presses (so the game can ignore it).
    static bool IsPointerOverGameObject(int pointerId = 0);
    // The pointer's state, or null when it is not known.
    static const PointerEventData* pointer(int pointerId = 0);

    // The selected element (a text field taking typed text).
    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);
};

} // namespace engine
