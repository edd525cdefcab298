// Heap allocations of the steady frames of real play (support/SteadyFrames tells which frames count):
// level 1, the boss level 8 and an endless run flown by the scripted pilot, and the home screen. The
// aim is 0 for each.
#include "app/GameScenes.h"
#include "core/Static.h"

#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"
#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"
#include "support/SteadyFrames.h"

#include <benchmark/benchmark.h>

namespace {
using testsupport::SteadyTally;

void Report(benchmark::State& state, const SteadyTally& count) {
    state.counters["steady_frames"] = static_cast<double>(count.frames);
    state.counters["allocs_per_steady_frame"] =
        count.frames ? static_cast<double>(count.allocations) / static_cast<double>(count.frames) : 0;
    state.counters["steady_frames_allocating"] = static_cast<double>(count.framesAllocating);
}

void BM_LevelSteadyFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    SteadyTally count;
    for (auto _ : state) {
        engine::testing::TestHost host{5};
        testsupport::OpenLevel(host, 1);
        testsupport::RaiseShipTo(level);
        testsupport::OpenLevel(host, level);
        Static::testMode = true; // deaths revive at once, so the level is flown to its end
        ScriptedPilot::Fly();
        testsupport::PlayMatchFrames(60 * 240, count, bench::Allocations);
        Static::testMode = false;
    }
    Report(state, count);
}
BENCHMARK(BM_LevelSteadyFrames)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EndlessSteadyFrames(benchmark::State& state) {
    SteadyTally count;
    for (auto _ : state) {
        testsupport::StandInBodies standIns;
        engine::testing::TestHost host{21};
        testsupport::OpenEndless(host);
        ScriptedPilot::Fly();
        testsupport::PlayMatchFrames(60 * 240, count, bench::Allocations);
    }
    Report(state, count);
}
BENCHMARK(BM_EndlessSteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HomeSteadyFrames(benchmark::State& state) {
    SteadyTally count;
    for (auto _ : state) {
        engine::testing::TestHost host;
        RegisterGameScenes();
        host.LoadScene("HomeScene");
        host.StepSeconds(2);
        testsupport::PlayHomeFrames(60 * 30, count, bench::Allocations);
    }
    Report(state, count);
}
BENCHMARK(BM_HomeSteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
