/*
 * Feeds mouse, finger and focus events to a PointerFeed and checks what the engine's Input reports
 * for button 0 and the pointer position. Each check follows the same path: events go into the
 * feed, the host steps one frame, and Next() reads Input. The feed follows one pointer at a time,
 * so the tests mix in other buttons and fingers to show that they neither move nor lift it.
 */
#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::PointerFeed;
using engine::Vector2;

struct Frame {
    bool down, held, up;
    Vector2 position;
};

// Steps exactly one frame before reading, because down and up describe a change: the Next() after
// a press gives down true, and the one after that gives down false with held still true.
Frame Next(engine::testing::TestHost& host) {
    host.Step();
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::mousePosition()};
}

class PointerFeedTest : public ::testing::Test {
protected:
    engine::testing::TestHost host;
    PointerFeed feed;
};

TEST_F(PointerFeedTest, LeftButtonIsTheFinger) {
    feed.MouseMove({10, 10});
    Frame f = Next(host);
    EXPECT_FALSE(f.held);
    EXPECT_NE(f.position, (Vector2{10, 10})) << "motion without the button does nothing";
    feed.MouseDown(3, {20, 20}); // right button
    EXPECT_FALSE(Next(host).down);
    feed.MouseDown(PointerFeed::kLeftButton, {30, 40});
    f = Next(host);
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.position, (Vector2{30, 40}));
    feed.MouseMove({-50, 2000}); // outside the window: the drag goes on
    f = Next(host);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(f.position, (Vector2{-50, 2000}));
    feed.MouseUp(3, {0, 0});
    EXPECT_TRUE(Next(host).held) << "another button's release does not lift the finger";
    feed.MouseUp(PointerFeed::kLeftButton, {60, 70});
    f = Next(host);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
}

TEST_F(PointerFeedTest, FirstFingerIsThePointerUntilItLifts) {
    feed.FingerDown(5, {100, 100});
    EXPECT_TRUE(Next(host).down);
    feed.FingerDown(6, {300, 300});
    feed.FingerMove(6, {310, 310});
    // Finger 5 still holds the pointer, so the position must stay {100, 100}; 300, 310 or 1 would
    // tell which event leaked through.
    feed.MouseDown(PointerFeed::kLeftButton, {1, 1});
    Frame f = Next(host);
    EXPECT_FALSE(f.down);
    EXPECT_EQ(f.position, (Vector2{100, 100})) << "a second finger and the mouse are ignored meanwhile";
    feed.FingerMove(5, {120, 140});
    EXPECT_EQ(Next(host).position, (Vector2{120, 140}));
    feed.FingerUp(6, {310, 310});
    EXPECT_TRUE(Next(host).held);
    feed.FingerUp(5, {120, 140});
    EXPECT_TRUE(Next(host).up);
    feed.FingerDown(6, {200, 200});
    EXPECT_TRUE(Next(host).down) << "the next finger down takes over";
}

TEST_F(PointerFeedTest, LosingFocusLiftsTheFinger) {
    feed.MouseDown(PointerFeed::kLeftButton, {30, 40});
    feed.MouseMove({35, 45});
    Next(host);
    // FocusLost() carries no position, so the lift is reported at the last drag point, {35, 45}.
    feed.FocusLost();
    Frame f = Next(host);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_EQ(f.position, (Vector2{35, 45}));
    feed.MouseUp(PointerFeed::kLeftButton, {50, 50});
    EXPECT_FALSE(Next(host).up) << "the release after it lifts nothing more";
}

} // namespace
