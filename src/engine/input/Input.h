#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position; // screen pixels, origin at the bottom left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Back, Space, Return, Backspace };

// Pointer (mouse and touch) and keys, as of this frame. Back ends and tests queue events; they are
// applied at the start of the next frame, so every component sees the same state all frame long.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    // The text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();
    // Wheel notches turned this frame (positive away from the user) and where the cursor stood.
    static float mouseScrollDelta();
    static Vector2 scrollPosition();

    // Event feed (window back end, tests).
    static void QueuePointerDown(Vector2 screenPosition, int fingerId = 0);
    static void QueuePointerMove(Vector2 screenPosition, int fingerId = 0);
    static void QueuePointerUp(Vector2 screenPosition, int fingerId = 0);
    static void QueueKeyDown(Key key);
    static void QueueText(std::string_view utf8);
    static void QueueScroll(Vector2 screenPosition, float notches);

    // Called by the frame loop at the start of every frame.
    static void BeginFrame();
    static void Reset();
};

} // namespace engine
