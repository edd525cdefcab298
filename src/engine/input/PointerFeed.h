#pragma once

#include "engine/math/Vector.h"

#include <cstdint>

namespace engine {

// Turns a window's mouse and touch events into the one pointer the game reads, as a phone's first
// finger. The left button is the finger: pressing puts it down at the cursor, moving while it is held
// drags, releasing lifts it; motion without it and other buttons do nothing. The wheel scrolls what is
// under the cursor, whether the finger is down or not. A drag goes on
// wherever the cursor goes until the release. On a touch screen the first finger down is the pointer
// until it lifts; the others are ignored, and so is the mouse meanwhile. Losing focus lifts it.
class PointerFeed {
public:
    static constexpr int kLeftButton = 1;

    void MouseDown(int button, Vector2 screen);
    void MouseMove(Vector2 screen);
    void MouseUp(int button, Vector2 screen);
    void Wheel(Vector2 screen, float notches);
    void FingerDown(int64_t fingerId, Vector2 screen);
    void FingerMove(int64_t fingerId, Vector2 screen);
    void FingerUp(int64_t fingerId, Vector2 screen);
    void FocusLost();

    bool down() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    void Down(Source source, Vector2 screen);
    void Move(Vector2 screen);
    void Up(Vector2 screen);

    Source source_ = Source::None;
    int64_t finger_ = 0;
    Vector2 last_;
};

} // namespace engine
