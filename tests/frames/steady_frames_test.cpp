// Play allocates nothing in a steady frame: what a level, an endless run and the home screen need
// from one frame to the next (objects, voices, tweens, lists) is made, or given its room, at load or
// as a wave starts. The program's allocations are counted by replacing the global operator new.
#include "../../bench/AllocationCounter.h"

#include "app/GameScenes.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectArena.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "engine/tween/Tweens.h"

#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"
#include "support/SteadyFrames.h"

#include <gtest/gtest.h>

#include <vector>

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
// A shot that flies a curve longer than a tween's usual room (a bat's) has the room made as it is
// made ahead; its flights then allocate nothing, however the pool's other slots come and go between.
TEST(SteadyFrames, LongPathsGivenTheirRoomAheadFlyWithoutAllocating) {
    constexpr size_t kPoints = 50, kFlights = 2;
    engine::testing::TestHost host;
    engine::SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    std::vector<engine::Vector3> curve;
    for (size_t i = 1; i <= kPoints; ++i)
        curve.push_back({static_cast<float>(i) / 10, -static_cast<float>(i) / 5, 0});
    std::vector<engine::Transform*> bats;
    for (size_t i = 0; i < kFlights; ++i)
        bats.push_back(engine::GameObject::Create("bat")->transform());
    engine::Transform* other = engine::GameObject::Create("other")->transform();
    engine::Tweens::MakePathRoomAhead(kFlights, kPoints + 1, 10);
    engine::Tweens::Move(other, {1, 1, 0}, 0.1f); // the short tween's slot is made before the count
    host.StepSeconds(0.2);
    size_t before = bench::Allocations();
    for (int volley = 0; volley < 3; ++volley) {
        engine::Tweens::Move(other, {1, 1, 0}, 0.1f); // a short tween takes and gives back a usual slot
        for (engine::Transform* bat : bats)
            engine::Tweens::Path(bat, curve, 0.5f, engine::PathType::CatmullRom, 10);
        host.StepSeconds(0.6);
    }
    EXPECT_EQ(bench::Allocations() - before, 0u);
    EXPECT_NEAR(bats[0]->position().y, curve.back().y, 1e-3f) << "flown to the end";
}
} // namespace
