// Level 1 (Diptera shows itself and leaves), the boss levels 8 (Diptera's whole fight), 16 (Angel's) and
// 96 (Nox's and MegaSaw's, back to back), with the ship raised to the level's recommended power, the test
// level -101 with a wave of each fighting formation and the test level -102 with a wave of each hazard,
// played whole by the scripted pilot, headless with the null renderer at 1/60 s frames: how much faster than
// real time the game runs on one core, the frame time's median and 99th percentile, and the heap allocations
// of the steady frames (mid-wave frames in which nothing spawns, dies or drops).
#include "core/Static.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"

#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// What a frame looks like from outside: a change of any of these makes it a frame of events.
struct Census {
    size_t enemies, bullets, items;
    int wave;
    bool operator==(const Census&) const = default;
};
Census Take() {
    GameController& match = *GameController::Instance();
    return {match.enemies.size(), match.enemyBullets.size(), match.items.size(), match.currentWaveIndex};
}

// The level is the benchmark's argument.
void BM_LevelHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> frameMicros;
    double gameSeconds = 0, wallSeconds = 0;
    size_t steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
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
        for (int frame = 0; frame < kFrameLimit && !Won(); ++frame) {
            Census before = Take();
            bool waveRunning = WaveController::Instance()->waveAtPhaseTwo;
            size_t allocations = bench::Allocations();
            auto start = std::chrono::steady_clock::now();
            engine::Application::Step(kFrame);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            size_t made = bench::Allocations() - allocations;
            frameMicros.push_back(seconds * 1e6);
            wallSeconds += seconds;
            gameSeconds += kFrame;
            if (waveRunning && WaveController::Instance()->waveAtPhaseTwo && Take() == before) {
                ++steadyFrames;
                steadyAllocations += made;
                steadyFramesAllocating += made > 0;
            }
        }
        wins += Won();
        Static::testMode = false;
    }
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["steady_frames_allocating"] = static_cast<double>(steadyFramesAllocating);
}
BENCHMARK(BM_LevelHeadless)
    ->Arg(1)
    ->Arg(8)
    ->Arg(16)
    ->Arg(96)
    ->Arg(-101)
    ->Arg(-102)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace

BENCHMARK_MAIN();
