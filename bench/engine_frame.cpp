// Frame cost of the object world: components updating and routines waiting on seconds.
#include "engine/loop/Application.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {
using namespace engine;

// Measures what a frame costs per object for two kinds of component, one doing a trivial update
// and one whose routine only waits. A shared template fills an empty scene with one kind, settles
// it, then times single application steps and counts their heap allocations.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

struct Waiter : Component {
    void Start() override {
        StartRoutine([]() -> Routine {
            while (true)
                co_await WaitForSeconds(1000.f);
        }());
    }
};

template <typename T> void Frames(benchmark::State& state) {
    engine::testing::TestHost host;
    SceneManager::Register("Bench", [] {});
    host.LoadScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("o")->AddComponent<T>();
    // Gets the starts and their routine set-up done before allocations are counted.
    host.Step(2);
    size_t before = bench::Allocations();
    for (auto _ : state)
        Application::Step(1.0 / 60);
    // Inverting the rate gives time per object: elapsed time / (count * iterations).
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_UpdatingComponents(benchmark::State& state) {
    Frames<Spinner>(state);
}
void BM_WaitingRoutines(benchmark::State& state) {
    Frames<Waiter>(state);
}
} // namespace

BENCHMARK(BM_UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
