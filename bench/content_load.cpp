#include "data/GameData.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <benchmark/benchmark.h>

// The start-up's content load: the six tables, the balance asset and the boss scaling table, with
// the load-time content check.
static void BM_LoadContentPack(benchmark::State& state) {
    engine::testing::TestHost host;
    engine::SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    for (auto _ : state) {
        data->LoadLevelData();
        data->LoadDifficultScaling();
        benchmark::DoNotOptimize(data->levels.size());
    }
}
BENCHMARK(BM_LoadContentPack)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
