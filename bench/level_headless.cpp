// Level 1 (Diptera shows itself and leaves), the boss levels 8 (Diptera's whole fight), 24, 56 and 96
// (Nox's and MegaSaw's, back to back), with the ship raised to the level's recommended power, the test
// level -101 with a wave of each fighting formation and the test level -102 with a wave of each hazard,
// played whole by the scripted pilot, and 20,000 frames of an endless run with the ship shielded,
// headless with the null renderer at 1/60 s frames: how much faster than real time the game runs on one
// core, the frame time's median and 99th percentile, and the heap allocations of the steady frames
// (mid-wave frames in which nothing spawns, dies or drops). The endless run also shows whether its
// active objects and its memory stay flat: both are taken after its first and its last thousand frames.
#include "core/Static.h"
#include "match/EndlessController.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"
#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"
#include "support/SteadyFrames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr int kFrameLimit = 60 * 420;

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

bool Won() {
    UINaviInGame* navi = UINaviInGame::Instance();
    return navi && navi->popupVictory && navi->popupVictory->gameObject()->activeInHierarchy();
}

// The frames of a run as the counters show them.
struct Frames {
    std::vector<double> micros;
    double gameSeconds = 0, wallSeconds = 0;
    size_t steady = 0, steadyAllocations = 0, steadyAllocating = 0;

    // One frame; it counts as steady when a wave runs through it and nothing in the census changed.
    void Step() {
        auto before = testsupport::MatchCensus::Take();
        size_t allocations = bench::Allocations();
        auto start = std::chrono::steady_clock::now();
        engine::Application::Step(kFrame);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        size_t made = bench::Allocations() - allocations;
        micros.push_back(seconds * 1e6);
        wallSeconds += seconds;
        gameSeconds += kFrame;
        if (before.SteadyThrough()) {
            ++steady;
            steadyAllocations += made;
            steadyAllocating += made > 0;
        }
    }

    void Report(benchmark::State& state) const {
        state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
        state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
        state.counters["frame_median_us"] = Percentile(micros, 0.5);
        state.counters["frame_p99_us"] = Percentile(micros, 0.99);
        state.counters["steady_frames"] = static_cast<double>(steady);
        state.counters["allocs_per_steady_frame"] =
            steady ? static_cast<double>(steadyAllocations) / static_cast<double>(steady) : 0;
        state.counters["steady_frames_allocating"] = static_cast<double>(steadyAllocating);
    }
};

// The level is the benchmark's argument.
void BM_LevelHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Frames frames;
    int wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::TestHost host{5};
        testsupport::OpenLevel(host, 1); // makes the registry and the save
        if (level > 0)
            testsupport::RaiseShipTo(level);
        testsupport::OpenLevel(host, level);
        // Deaths revive at once, as on level 1, so that every level is flown to its end.
        Static::testMode = true;
        ScriptedPilot::Fly();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrameLimit && !Won(); ++frame)
            frames.Step();
        wins += Won();
        Static::testMode = false;
    }
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    frames.Report(state);
}
BENCHMARK(BM_LevelHeadless)
    ->Arg(1)
    ->Arg(8)
    ->Arg(24)
    ->Arg(56)
    ->Arg(96)
    ->Arg(-101)
    ->Arg(-102)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

constexpr int kEndlessFrames = 20000;
constexpr int kCensusFrames = 1000;

size_t ActiveObjects() {
    size_t active = 0;
    for (const engine::GameObject* go : engine::World::Get().all())
        active += go && go->activeInHierarchy();
    return active;
}

// The process's resident memory in MB, from the kernel's page count.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / 1e6;
}

void BM_EndlessHeadless(benchmark::State& state) {
    Frames frames;
    double activeEarly = 0, activeLate = 0, memoryEarly = 0, memoryLate = 0;
    int waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::StandInBodies standIns;
        engine::testing::TestHost host{21};
        testsupport::OpenEndless(host);
        auto& run = *dynamic_cast<EndlessController*>(GameController::Instance());
        ScriptedPilot::Fly();
        state.ResumeTiming();
        for (int frame = 1; frame <= kEndlessFrames; ++frame) {
            // Shielded, so that the run lasts: a test cheat, as in the endless play test.
            if (ShipController* ship = run.PlayerShip())
                ship->invulnerable = true;
            frames.Step();
            if (frame == kCensusFrames || frame == kEndlessFrames) {
                (frame == kCensusFrames ? activeEarly : activeLate) = static_cast<double>(ActiveObjects());
                (frame == kCensusFrames ? memoryEarly : memoryLate) = ResidentMegabytes();
            }
        }
        waves = run.realWave;
    }
    frames.Report(state);
    state.counters["waves"] = waves;
    state.counters["active_objects_early"] = activeEarly;
    state.counters["active_objects_late"] = activeLate;
    state.counters["resident_mb_early"] = memoryEarly;
    state.counters["resident_mb_late"] = memoryLate;
}
BENCHMARK(BM_EndlessHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
