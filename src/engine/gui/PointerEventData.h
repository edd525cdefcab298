#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;

// One pointer (a finger, or the mouse as finger 0) as the event system tracks it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 delta;         // since the last frame
    Vector2 pressPosition; // where the press began
    float pressTime = 0;   // real time of the press
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool holdSent = false;
    float scrollDelta = 0;        // wheel notches of a scroll event, positive away from the user
    Ref<GameObject> hovered;      // the element under the pointer (the hit itself)
    Ref<GameObject> enterHandler; // the object that got the last enter
    Ref<GameObject> pressRaw;     // the element the press hit
    Ref<GameObject> pointerPress; // the object handling the press (down or click)
    Ref<GameObject> clickHandler;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> holdHandler;
};

} // namespace engine
