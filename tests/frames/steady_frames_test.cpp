// Play allocates nothing in a steady frame: what a level, an endless run and the home screen need
// from one frame to the next (objects, voices, tweens, lists) is made, or given its room, at load or
// as a wave starts. The program's allocations are counted by replacing the global operator new.
#include "../../bench/AllocationCounter.h"

#include "app/GameScenes.h"
#include "core/Static.h"

#include "engine/object/ObjectArena.h"
#include "engine/testing/TestHost.h"

#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"
#include "support/SteadyFrames.h"

#include <gtest/gtest.h>

namespace {
constexpr int kMatchFrames = 60 * 90;
constexpr int kHomeFrames = 60 * 30;

void ExpectNoneAllocating(const testsupport::SteadyTally& tally, int leastSteady) {
    EXPECT_GE(tally.frames, static_cast<size_t>(leastSteady)) << "too few steady frames to tell";
    EXPECT_EQ(tally.allocations, 0u) << "in " << tally.framesAllocating << " of " << tally.frames
                                     << " steady frames";
}

TEST(SteadyFrames, ALevelFlownToItsBossAllocatesNothing) {
    if (!engine::ObjectArena::kShared)
        GTEST_SKIP() << "every object is a heap block of its own under the address sanitizer";
    for (int level : {1, 8}) {
        SCOPED_TRACE(level);
        engine::testing::TestHost host{5};
        testsupport::OpenLevel(host, 1);
        testsupport::RaiseShipTo(level);
        testsupport::OpenLevel(host, level);
        Static::testMode = true; // deaths revive at once, so the level is flown on
        ScriptedPilot::Fly();
        testsupport::SteadyTally tally;
        testsupport::PlayMatchFrames(kMatchFrames, tally, bench::Allocations);
        Static::testMode = false;
        ExpectNoneAllocating(tally, 100);
    }
}

TEST(SteadyFrames, AnEndlessRunAndTheHomeScreenAllocateNothing) {
    if (!engine::ObjectArena::kShared)
        GTEST_SKIP() << "every object is a heap block of its own under the address sanitizer";
    {
        testsupport::StandInBodies standIns;
        engine::testing::TestHost host{21};
        testsupport::OpenEndless(host);
        ScriptedPilot::Fly();
        testsupport::SteadyTally tally;
        testsupport::PlayMatchFrames(kMatchFrames, tally, bench::Allocations);
        ExpectNoneAllocating(tally, 100);
    }
    engine::testing::TestHost host;
    RegisterGameScenes();
    host.LoadScene("HomeScene");
    host.StepSeconds(2);
    testsupport::SteadyTally tally;
    testsupport::PlayHomeFrames(kHomeFrames, tally, bench::Allocations);
    ExpectNoneAllocating(tally, kHomeFrames / 2);
}
} // namespace
