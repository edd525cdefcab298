// Heap allocations of the steady frames of real play, in which nothing spawns, dies, drops or changes
// wave: level 1, the boss level 8 and an endless run flown by the scripted pilot, and the home screen
// (its frames between two server polls, which send requests and read replies, and so allocate). The aim is 0
// for each.
#include "app/GameScenes.h"
#include "core/Static.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "online/leaderboard/BMain.h"

#include "engine/loop/Application.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include "AllocationCounter.h"
#include "support/EndlessScene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {
constexpr double kFrame = 1.0 / 60;

// What a frame of play looks like from outside: a change of any of these makes it a frame of events.
struct Census {
    size_t enemies, bullets, items;
    int wave;
    bool waveRunning;
    bool operator==(const Census&) const = default;
};
Census Take() {
    GameController& match = *GameController::Instance();
    // A frame of a win or a loss (the match over) opens popups: no wave is fought in it.
    return {match.enemies.size(), match.enemyBullets.size(), match.items.size(), match.currentWaveIndex,
            WaveController::Instance() && WaveController::Instance()->waveAtPhaseTwo && !match.GameOver()};
}

struct Count {
    size_t frames = 0, allocations = 0, framesAllocating = 0;
};

// Steps `frames` frames; `steady` tells, from a value taken before the frame, whether it was steady.
template <typename Before>
void Play(int frames, Count& count, const std::function<Before()>& take,
          const std::function<bool(const Before&)>& steady) {
    for (int i = 0; i < frames; ++i) {
        Before before = take();
        size_t allocations = bench::Allocations();
        engine::Application::Step(kFrame);
        size_t made = bench::Allocations() - allocations;
        if (!steady(before))
            continue;
        ++count.frames;
        count.allocations += made;
        count.framesAllocating += made > 0;
    }
}

void PlayMatch(int frames, Count& count) {
    Play<Census>(frames, count, Take,
                 [](const Census& before) { return before.waveRunning && Take() == before; });
}

void Report(benchmark::State& state, const Count& count) {
    state.counters["steady_frames"] = static_cast<double>(count.frames);
    state.counters["allocs_per_steady_frame"] =
        count.frames ? static_cast<double>(count.allocations) / static_cast<double>(count.frames) : 0;
    state.counters["steady_frames_allocating"] = static_cast<double>(count.framesAllocating);
}

void BM_LevelSteadyFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Count count;
    for (auto _ : state) {
        engine::testing::TestHost host{5};
        testsupport::OpenLevel(host, 1);
        testsupport::RaiseShipTo(level);
        testsupport::OpenLevel(host, level);
        Static::testMode = true; // deaths revive at once, so the level is flown to its end
        ScriptedPilot::Fly();
        PlayMatch(60 * 240, count);
        Static::testMode = false;
    }
    Report(state, count);
}
BENCHMARK(BM_LevelSteadyFrames)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EndlessSteadyFrames(benchmark::State& state) {
    Count count;
    for (auto _ : state) {
        testsupport::StandInBodies standIns;
        engine::testing::TestHost host{21};
        testsupport::OpenEndless(host);
        ScriptedPilot::Fly();
        PlayMatch(60 * 240, count);
    }
    Report(state, count);
}
BENCHMARK(BM_EndlessSteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HomeSteadyFrames(benchmark::State& state) {
    Count count;
    for (auto _ : state) {
        engine::testing::TestHost host;
        RegisterGameScenes();
        host.LoadScene("HomeScene");
        host.StepSeconds(2);
        // A poll restarts the count and sends requests; a frame that delivers a reply is one of
        // events too (it reads what came back).
        struct Network {
            float sincePoll;
            size_t pending;
        };
        auto network = [] {
            return Network{BMain::Instance() ? BMain::Instance()->countTimePushDataLeaderboard : 0.f,
                           engine::Http::PendingCount()};
        };
        bool previousPolled = false;
        Play<Network>(60 * 30, count, network, [&](const Network& before) {
            Network now = network();
            bool polledNow = now.sincePoll < before.sincePoll;
            bool replied = now.pending < before.pending;
            bool quiet = !polledNow && !previousPolled && !replied;
            previousPolled = polledNow;
            return quiet;
        });
    }
    Report(state, count);
}
BENCHMARK(BM_HomeSteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
