/*
 * Checks how routines wait, nest, stop and share recycled frames, using an owner component in an
 * empty scene. StartRoutine runs a routine up to its first wait inside the call, and host steps
 * then resume it, so the tests compare what has happened right after the start with what has
 * happened some frames later. Results come back through references to locals of the test, which
 * must outlive the routine that writes them.
 */
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Adds nothing to Component: StartRoutine and Invoke are called on a component, and this is the
// plainest one that can own them.
struct Host : Component {};

struct RoutineTest : ::testing::Test {
    engine::testing::TestHost host;
    Host* owner = nullptr;
    RoutineTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        owner = GameObject::Create("owner")->AddComponent<Host>();
    }
};

// Records the frame before and after the wait, so a finished run leaves two entries. The factory
// is taken by value and so lives in the routine's own frame, while the vector is only referred to
// and must outlive the routine.
Routine Mark(std::vector<int64_t>& frames, std::function<Routine()> wait) {
    frames.push_back(Time::frameCount());
    co_await wait();
    frames.push_back(Time::frameCount());
}

Routine WaitSeconds(float s) {
    co_await WaitForSeconds(s);
}
Routine WaitReal(float s) {
    co_await WaitForSecondsRealtime(s);
}
Routine WaitFrame() {
    co_await NextFrame();
}
} // namespace

TEST_F(RoutineTest, WaitsEndOnTheFirstFrameWhoseElapsedTimeReachesTheDuration) {
    struct Case {
        const char* name;
        std::function<Routine()> wait;
        int64_t endFrame;
    };
    // Started in frame 0 at 60 fps: frame k has elapsed k/60 s.
    std::vector<Case> cases = {
        {"next frame", [] { return WaitFrame(); }, 1},
        {"zero seconds still waits a frame", [] { return WaitSeconds(0); }, 1},
        {"half a second", [] { return WaitSeconds(0.5f); }, 30},
        {"a sliver over one frame", [] { return WaitSeconds(1.f / 60 + 0.001f); }, 2},
        {"real seconds", [] { return WaitReal(0.25f); }, 15},
    };
    for (auto& c : cases) {
        std::vector<int64_t> frames;
        // The frame count runs on from case to case, so the end frame is measured from here. The
        // 40 steps below outlast the longest wait, 30 frames, and no routine is left holding the
        // vector when it goes out of scope.
        int64_t start = Time::frameCount();
        owner->StartRoutine(Mark(frames, c.wait));
        ASSERT_EQ(frames.size(), 1u) << c.name << ": the first segment runs inside the start call";
        host.Step(40);
        ASSERT_EQ(frames.size(), 2u) << c.name;
        EXPECT_EQ(frames[1] - start, c.endFrame) << c.name;
    }
}

TEST_F(RoutineTest, GameWaitsStandStillAtTimeScaleZeroButRealWaitsGoOn) {
    bool game = false, real = false;
    // The flag is a parameter, not a capture: a coroutine reads captures through the lambda
    // object, and this temporary one is gone once the statement ends.
    owner->StartRoutine([](bool& flag) -> Routine {
        co_await WaitForSeconds(0.1f);
        flag = true;
    }(game));
    owner->StartRoutine([](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        flag = true;
    }(real));
    Time::setTimeScale(0);
    host.Step(30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    host.Step(10);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDisabledOrDestroyed) {
    int ticks = 0;
    auto counter = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame();
        }
    };
    auto handle = owner->StartRoutine(counter(ticks));
    host.Step(3);
    // One tick inside the start call and one for each of three steps make 4.
    EXPECT_EQ(ticks, 4);
    owner->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.running());
    owner->gameObject()->SetActive(true);
    host.Step(3);
    EXPECT_EQ(ticks, 4) << "re-activation does not restart a stopped routine";

    owner->StartRoutine(counter(ticks));
    // The new routine has already ticked once in its start call, giving 5; the steps after the
    // destruction must add nothing.
    DestroyImmediate(owner->gameObject());
    host.Step(3);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child start");
        co_await WaitForSeconds(0.1f);
        s.push_back("child end");
    };
    auto parent = [&](std::vector<std::string>& s) -> Routine {
        s.push_back("parent start");
        // The parent reads child through a capture, which works because both lambdas are named
        // locals that live until the routine has ended.
        co_await child(s);
        s.push_back("parent end");
    };
    auto handle = owner->StartRoutine(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    host.Step(10);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, StopRoutineAndConditionWaits) {
    bool flag = false;
    int after = 0;
    auto handle = owner->StartRoutine([](bool& f, int& a) -> Routine {
        co_await WaitUntil([&f] { return f; });
        ++a;
    }(flag, after));
    host.Step(5);
    EXPECT_EQ(after, 0);
    flag = true;
    host.Step();
    EXPECT_EQ(after, 1);

    auto stopped = owner->StartRoutine([](int& a) -> Routine {
        co_await WaitForSeconds(0.05f);
        ++a;
    }(after));
    owner->StopRoutine(stopped);
    // Ten steps last about 0.17 s, well past the 0.05 s wait, so a routine that had survived the
    // stop would have raised the count to 2.
    host.Step(10);
    EXPECT_EQ(after, 1);
    (void)handle;
}

TEST_F(RoutineTest, InvokeByNameCanBeCancelled) {
    int calls = 0;
    owner->Invoke("Fire", 0.1f, [&] { ++calls; });
    // Adding 10 instead of 1 lets the total tell which call ran: 1 is Fire alone, 10 Other alone,
    // 11 both.
    owner->Invoke("Other", 0.1f, [&] { calls += 10; });
    EXPECT_TRUE(owner->IsInvoking("Fire"));
    owner->CancelInvoke("Other");
    host.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner->IsInvoking("Fire"));
}

namespace {
Routine AddAfter(float seconds, int value, std::vector<int>& out) {
    co_await WaitForSeconds(seconds);
    out.push_back(value);
}
} // namespace

// Frames are recycled: routines started into the frames of ended and stopped ones keep their own state,
// and a handle to a stopped routine never reads as its successor.
TEST_F(RoutineTest, RecycledFramesKeepEachRoutinesOwnState) {
    std::vector<int> out;
    // The value -1 would appear in the output if the stopped routine ever resumed.
    RoutineHandle stopped = owner->StartRoutine(AddAfter(0.05f, -1, out));
    owner->StopRoutine(stopped);
    for (int round = 0; round < 3; ++round) {
        std::vector<RoutineHandle> handles;
        // The waits are 0.05, 0.1, 0.15 and 0.2 s, so the 0.3 s step below ends all four in order;
        // round 1 adds 10, 11, 12, 13. A value or delay mixed up between frames would change the
        // list.
        for (int i = 0; i < 4; ++i)
            handles.push_back(
                owner->StartRoutine(AddAfter(0.05f * static_cast<float>(i + 1), round * 10 + i, out)));
        EXPECT_FALSE(stopped.running());
        host.StepSeconds(0.3);
        for (const RoutineHandle& h : handles)
            EXPECT_FALSE(h.running());
    }
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}));
}
