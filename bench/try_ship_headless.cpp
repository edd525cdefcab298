// The try-ship mode played whole by the scripted pilot with each of the nine ships at evolve 3,
// headless at 1/60 s frames: how much faster than real time each ship runs, and the heap allocations
// of the steady frames (mid-wave frames in which nothing spawns, dies or drops), on the mode's own test
// level -100.
#include "app/GameScenes.h"
#include "app/SceneInGame.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "shell/FaderScene.h"
#include "state/UIPlayerInfor.h"

#include "engine/loop/Application.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"
#include "support/ScriptedPilot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {
constexpr double kFrame = 1.0 / 60;
// 60 * 240 is 14400 frames, or 240 seconds of game time. It ends a run that never leaves the
// try-ship scene by itself.
constexpr int kFrameLimit = 60 * 240;
constexpr int kLevel = -100;

bool InScene(const char* name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

// The counts that must be the same before and after a frame for it to be steady. The defaulted
// comparison covers each field, so a field added here tightens the test at once.
struct Census {
    size_t enemies, bullets, items;
    int wave;
    bool operator==(const Census&) const = default;
};
Census Take() {
    GameController& match = *GameController::Instance();
    return {match.enemies.size(), match.enemyBullets.size(), match.items.size(), match.currentWaveIndex};
}

// Brings the host from the home scene into the try-ship scene. The order matters: the ship and the
// level are set before the fader starts the switch, and the level override stays until the scene
// is active and the fade is over. It is then cleared so that it does not reach a scene loaded
// later.
void OpenTryShip(engine::testing::TestHost& host, int ship) {
    RegisterGameScenes();
    host.LoadScene("HomeScene");
    host.Step();
    UIPlayerInfor::Instance()->SetTestShip(ship);
    SetSceneInGameLevel(kLevel);
    FaderScene::Instance()->GotoScreen(SCREEN_NAME::TESTSHIP);
    host.StepUntil([] { return InScene("SceneTestShip") && !FaderScene::Instance()->changing(); }, 10);
    SetSceneInGameLevel(std::nullopt);
    host.Step();
}

void BM_TryShipHeadless(benchmark::State& state) {
    const int ship = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    size_t steadyFrames = 0, steadyAllocations = 0;
    int ends = 0;
    for (auto _ : state) {
        // Building the host and walking through the home scene stay out of the benchmark's own
        // time.
        state.PauseTiming();
        engine::testing::TestHost host{5};
        OpenTryShip(host, ship);
        ScriptedPilot::Fly();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrameLimit && InScene("SceneTestShip"); ++frame) {
            Census before = Take();
            // Read on both sides of the step, so a frame in which the wave enters or leaves this
            // phase is not counted as steady.
            bool waveRunning = WaveController::Instance()->waveAtPhaseTwo;
            size_t allocations = bench::Allocations();
            auto start = std::chrono::steady_clock::now();
            engine::Application::Step(kFrame);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            gameSeconds += kFrame;
            // The step itself may have left the scene. Its time is already added, but the match
            // must not be read again for the steady test.
            if (!InScene("SceneTestShip"))
                break;
            size_t made = bench::Allocations() - allocations;
            if (waveRunning && WaveController::Instance()->waveAtPhaseTwo && Take() == before &&
                !FaderScene::Instance()->changing()) {
                ++steadyFrames;
                steadyAllocations += made;
            }
        }
        // A run stopped by the frame limit adds 0 here, so two home endings in three runs report
        // about 0.67.
        ends += InScene("HomeScene");
    }
    state.counters["ended_home"] = static_cast<double>(ends) / static_cast<double>(state.iterations());
    // For example, 120 game seconds stepped in 0.5 wall seconds give 240.
    state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
}
BENCHMARK(BM_TryShipHeadless)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
