// Frame cost of a busy screen: a canvas of 500 widgets (buttons, each with an image and a label, in
// grid cells), laid out and hit-tested every frame while a finger drags across it.
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {
using namespace engine;

GridLayoutGroup* BuildScreen(int widgets) {
    RectTransform* root = RectTransform::CreateObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    RectTransform* panel = RectTransform::CreateObject("Grid", root);
    panel->StretchToParent(10, 10, 10, 10);
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {64, 40};
    grid->spacing = {4, 4};
    for (int i = 0; i < widgets; ++i) {
        RectTransform* cell = RectTransform::CreateObject("Cell", panel);
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->AddComponent<Button>();
        RectTransform* label = RectTransform::CreateObject("Label", cell);
        label->StretchToParent();
        label->gameObject()->AddComponent<Text>(std::to_string(i))->fontSize = 18;
    }
    return grid;
}

// relayout: 0 keeps the layout (only placing, gathering and hit-testing run), 1 forces the grid to
// lay all its cells out again every frame.
void BM_CanvasFrame(benchmark::State& state) {
    engine::testing::TestHost host;
    SceneManager::Register("Bench", [] {});
    host.LoadScene("Bench");
    GridLayoutGroup* grid = BuildScreen(500);
    const bool relayout = state.range(0) != 0;
    Input::QueuePointerDown({100, 100});
    host.Step(3);
    float x = 100;
    auto frame = [&] {
        x = x > 600 ? 100 : x + 7;
        Input::QueuePointerMove({x, 100 + x});
        if (relayout)
            grid->SetDirty();
        Application::Step(1.0 / 60);
        // A second look-up per frame, as game code asking "is the finger over the UI?" does.
        benchmark::DoNotOptimize(EventSystem::Raycast({x, 1200 - x}));
    };
    for (int i = 0; i < 60; ++i)
        frame();
    size_t before = bench::Allocations();
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(BM_CanvasFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
