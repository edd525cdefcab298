// Frame cost of running tweens: moves, fades and paths on live objects, plus sequences, all looping so
// that the load stays the same from frame to frame.
#include "engine/tween/Tweens.h"
#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {
using namespace engine;

void BM_RunningTweens(benchmark::State& state) {
    engine::testing::TestHost host;
    SceneManager::Register("Bench", [] {});
    host.LoadScene("Bench");
    const int count = static_cast<int>(state.range(0));
    const Vector3 path[] = {{1, 2, 0}, {-1, 4, 0}, {0, 6, 0}};
    int made = 0;
    for (int i = 0; made < count; ++i) {
        GameObject* go = GameObject::Create("o");
        Transform* t = go->transform();
        switch (i % 4) {
        case 0:
            Tweens::LocalMove(t, {3, 3, 0}, 1.f + 0.001f * static_cast<float>(i))
                .SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tweens::Fade(go->AddComponent<SpriteRenderer>("dot"), 0, 0.7f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            Tweens::LocalPath(t, path, 2, PathType::CatmullRom, 5).SetLoops(-1);
            break;
        case 3:
            // A sequence counts as three running tweens: itself and its two parts.
            Tweens::NewSequence()
                .Append(Tweens::Scale(t, 2, 0.5f))
                .Append(Tweens::LocalRotate(t, 90, 0.5f))
                .SetLoops(-1);
            made += 2;
            break;
        }
        ++made;
    }
    host.Step(2);
    size_t before = bench::Allocations();
    for (auto _ : state)
        Application::Step(1.0 / 60);
    // Read before the counters are filled in: each new counter allocates a node of its own.
    size_t allocated = bench::Allocations() - before;
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    Tweens::KillAll();
}
} // namespace

BENCHMARK(BM_RunningTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
