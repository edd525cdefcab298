/*
 * Merges mouse and touch events into a single pointer and queues it on Input under the default
 * finger id. source_ records who holds the pointer: a press counts only while nobody does, and
 * moves and releases count only from the holder. Each accepted press is therefore released before
 * another can pass.
 */
#include "engine/input/PointerFeed.h"

#include "engine/input/Input.h"

namespace engine {

void PointerFeed::Down(Source source, Vector2 screen) {
    source_ = source;
    last_ = screen;
    Input::QueuePointerDown(screen);
}

void PointerFeed::Move(Vector2 screen) {
    last_ = screen;
    Input::QueuePointerMove(screen);
}

void PointerFeed::Up(Vector2 screen) {
    source_ = Source::None;
    last_ = screen;
    Input::QueuePointerUp(screen);
}

void PointerFeed::MouseDown(int button, Vector2 screen) {
    if (button == kLeftButton && source_ == Source::None)
        Down(Source::Mouse, screen);
}

void PointerFeed::MouseMove(Vector2 screen) {
    if (source_ == Source::Mouse)
        Move(screen);
}

void PointerFeed::MouseUp(int button, Vector2 screen) {
    if (button == kLeftButton && source_ == Source::Mouse)
        Up(screen);
}

void PointerFeed::Wheel(Vector2 screen, float notches) {
    if (notches != 0)
        Input::QueueScroll(screen, notches);
}

void PointerFeed::FingerDown(int64_t fingerId, Vector2 screen) {
    if (source_ != Source::None)
        return;
    // The window's finger id serves only to recognise later events of the same finger; it is not
    // passed on.
    finger_ = fingerId;
    Down(Source::Finger, screen);
}

void PointerFeed::FingerMove(int64_t fingerId, Vector2 screen) {
    if (source_ == Source::Finger && fingerId == finger_)
        Move(screen);
}

void PointerFeed::FingerUp(int64_t fingerId, Vector2 screen) {
    if (source_ == Source::Finger && fingerId == finger_)
        Up(screen);
}

void PointerFeed::FocusLost() {
    // This release has no position of its own, so the last known one is used.
    if (source_ != Source::None)
        Up(last_);
}

} // namespace engine
