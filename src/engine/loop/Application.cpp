#include "engine/loop/Application.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
struct Loop {
    std::array<std::vector<std::function<void()>>, 4> hooks;
    double fixedAccumulator = 0;
    double lastSettingsSave = 0;
    int targetFrameRate = 60;
    bool quit = false;
};

Loop& L() {
    static Loop loop;
    return loop;
}

void RunHooks(FramePhase phase) {
    for (auto& hook : L().hooks[static_cast<size_t>(phase)])
        hook();
}

template <typename F> void ForEveryComponent(F&& call) {
    auto objects = GameObject::All();
    for (GameObject* go : objects) {
        if (!go || !go->activeInHierarchy())
            continue;
        for (size_t i = 0; i < go->slots().size(); ++i)
            call(go->slots()[i].component.get());
    }
}

// Settings changes reach the disk at most once a second, so a crash loses little.
void SaveSettingsNowAndThen() {
    if (!SettingsStore::IsDirty() || Time::realtimeAsDouble() - L().lastSettingsSave < 1.0)
        return;
    L().lastSettingsSave = Time::realtimeAsDouble();
    SettingsStore::Save();
}
} // namespace

void Application::AddHook(FramePhase phase, std::function<void()> hook) {
    L().hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Application::Step(double realSeconds) {
    auto& t = Time::state();
    auto& world = World::Get();
    realSeconds = std::max(0.0, realSeconds);
    double unscaled = std::min<double>(realSeconds, Time::kMaximumDeltaTime);
    double scaled = unscaled * t.timeScale;
    ++t.frameCount;
    t.realtime += realSeconds;
    t.unscaledTime += unscaled;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(scaled);

    RunHooks(FramePhase::Input);

    L().fixedAccumulator += scaled;
    while (L().fixedAccumulator + 1e-9 >= Time::kFixedDeltaTime) {
        L().fixedAccumulator -= Time::kFixedDeltaTime;
        t.fixedTime += Time::kFixedDeltaTime;
        t.inFixedStep = true;
        world.RunFixedUpdate();
        RunHooks(FramePhase::Physics);
        RoutineScheduler::RunFixedPass();
        t.inFixedStep = false;
    }
    t.time += scaled;

    world.RunUpdate();
    RoutineScheduler::RunFramePass();
    RunHooks(FramePhase::AfterUpdate);
    world.RunLateUpdate();
    RunHooks(FramePhase::Draw);
    RoutineScheduler::RunEndOfFramePass();
    world.FlushDestroys();
    SceneManager::ProcessPendingLoads();
    SaveSettingsNowAndThen();
}

void Application::setTargetFrameRate(int fps) {
    L().targetFrameRate = fps;
}
int Application::targetFrameRate() {
    return L().targetFrameRate;
}
void Application::Quit() {
    L().quit = true;
}
bool Application::quitRequested() {
    return L().quit;
}
void Application::ClearQuit() {
    L().quit = false;
}

void Application::NotifyPause(bool paused) {
    ForEveryComponent([&](Component* c) { c->OnApplicationPause(paused); });
    if (paused)
        SettingsStore::Save();
}

void Application::NotifyFocus(bool focused) {
    ForEveryComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Application::NotifyQuit() {
    ForEveryComponent([](Component* c) { c->OnApplicationQuit(); });
    SettingsStore::Save();
}

void Application::Reset() {
    SceneManager::UnloadAll();
    RoutineScheduler::Clear();
    Time::state() = {};
    L().fixedAccumulator = 0;
    L().lastSettingsSave = 0;
    L().quit = false;
}

} // namespace engine
