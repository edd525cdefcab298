// Cost of the bullet store once its stock is warm: a frame that fires 2,000 bullets and takes them back.
#include "arena/Bullet.h"
#include "core/Pooling.h"

#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"

namespace {
constexpr int kBulletsPerFrame = 2000;

struct Volley {
    engine::testing::TestHost host;
    std::vector<Bullet*> live;
    Volley() {
        engine::Templates::Register("Prefabs/Bullets/BenchBullet",
                                    [](engine::GameObject& root) { root.AddComponent<Bullet>(); });
        engine::SceneManager::Register("Bench", [] {});
        host.LoadScene("Bench");
        live.reserve(kBulletsPerFrame);
    }
    // All of a frame's bullets are out together before any comes back, as in a dense pattern.
    void Fire(float returnDelay) {
        Pooling* pool = Pooling::Instance();
        for (int i = 0; i < kBulletsPerFrame; ++i)
            live.push_back(pool->SpawnBullet<Bullet>("BenchBullet"));
        for (Bullet* bullet : live)
            pool->ReturnBullet(bullet, returnDelay);
        live.clear();
    }
};

void Report(benchmark::State& state, size_t allocations) {
    state.counters["ns_per_pair"] = benchmark::Counter(
        kBulletsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs_per_return"] = static_cast<double>(allocations) / (frames * kBulletsPerFrame);
    if (allocations != 0)
        state.SkipWithError("a warm pool allocated");
}

void BM_SpawnAndReturnBullets(benchmark::State& state) {
    Volley volley;
    volley.Fire(0); // grows the stock to a frame's worth
    size_t before = bench::Allocations();
    for (auto _ : state)
        volley.Fire(0);
    Report(state, bench::Allocations() - before);
}

// Returns after a delay run as routines of the pool; the frame that parks them is included. One warm
// round first: the routines' frames and slots are kept for reuse.
void BM_SpawnAndReturnBulletsDelayed(benchmark::State& state) {
    Volley volley;
    volley.Fire(0);
    auto round = [&] {
        volley.Fire(0.001f);
        engine::Application::Step(1.0 / 60);
        engine::Application::Step(1.0 / 60);
    };
    round();
    size_t before = bench::Allocations();
    for (auto _ : state)
        round();
    Report(state, bench::Allocations() - before);
}
} // namespace

BENCHMARK(BM_SpawnAndReturnBullets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnAndReturnBulletsDelayed)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
