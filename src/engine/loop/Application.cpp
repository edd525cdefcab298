/*
 * Advances the game one frame at a time and passes pause, focus and quit notices to the
 * components. Step moves the clocks, runs as many fixed steps as the accumulated time allows, then
 * the per-frame updates, and leaves destroys, scene loads and the settings save to the end.
 * Registered hooks run between these stages by phase. A quit, whether from Quit or a signal, just
 * sets a flag that is polled through quitRequested.
 */
#include "engine/loop/Application.h"

#include "engine/io/SettingsStore.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

#include <algorithm>
#include <array>
#include <csignal>

namespace engine {

namespace {
struct Loop {
    std::array<std::vector<std::function<void()>>, 4> hooks;
    double fixedAccumulator = 0;
    double lastSettingsSave = 0;
    int targetFrameRate = 60;
    bool quit = false;
    bool saveFailed = false;
};

// The type a signal handler may write; the handler does nothing else, because saving or logging
// from inside a signal is not allowed.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) {
    quitSignalled = 1;
}

Loop& L() {
    static Loop loop;
    return loop;
}

void RunHooks(FramePhase phase) {
    // A hook must not add another to its own phase from here, as the vector could move during the
    // loop.
    for (auto& hook : L().hooks[static_cast<size_t>(phase)])
        hook();
}

template <typename F> void ForEveryComponent(F&& call) {
    auto objects = GameObject::All();
    for (GameObject* go : objects) {
        if (!go || !go->activeInHierarchy())
            continue;
        // The count is read again on each turn, so slots appended by a call are reached in the
        // same round.
        for (size_t i = 0; i < go->slots().size(); ++i)
            call(go->slots()[i].component.get());
    }
}

// Settings changes reach the disk at most once a second, so a crash loses little.
void SaveSettingsNowAndThen() {
    if (!SettingsStore::IsDirty() || Time::realtimeAsDouble() - L().lastSettingsSave < 1.0)
        return;
    // Stamped before the save, so a failing one is also retried no sooner than a second later.
    L().lastSettingsSave = Time::realtimeAsDouble();
    SettingsStore::Save();
}
} // namespace

void Application::AddHook(FramePhase phase, std::function<void()> hook) {
    L().hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Application::Step(double realSeconds) {
    auto& t = Time::state_;
    auto& world = World::Get();
    realSeconds = std::max(0.0, realSeconds);
    // Game time is capped after a long stall, while the realtime clock below still advances by the
    // full amount.
    double unscaled = std::min<double>(realSeconds, Time::kMaximumDeltaTime);
    double scaled = unscaled * t.timeScale;
    ++t.frameCount;
    t.realtime += realSeconds;
    t.unscaledTime += unscaled;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(scaled);

    RunHooks(FramePhase::Input);

    L().fixedAccumulator += scaled;
    // With steps of 0.02, a scaled 0.05 on an empty accumulator runs two steps and carries 0.01
    // into the next frame. The small tolerance keeps rounding from delaying a step that is due.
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
    return L().quit || quitSignalled;
}
void Application::ClearQuit() {
    L().quit = false;
    quitSignalled = 0;
}

void Application::QuitOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Should the save itself hang, a second signal finds the default action again.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Application::NotifyPause(bool paused) {
    // Components hear of the pause before the save, so settings they change in response are
    // written too.
    ForEveryComponent([&](Component* c) { c->OnApplicationPause(paused); });
    if (paused)
        SettingsStore::Save();
}

void Application::NotifyFocus(bool focused) {
    ForEveryComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Application::NotifyQuit() {
    ForEveryComponent([](Component* c) { c->OnApplicationQuit(); });
    if (!SettingsStore::Save())
        ReportSaveFailure();
}

bool Application::Leave() {
    // Cleared before the notices, since a component may report a failure during either of them.
    L().saveFailed = false;
    NotifyFocus(false);
    NotifyQuit();
    return !L().saveFailed;
}

void Application::ReportSaveFailure() {
    L().saveFailed = true;
}

// Hooks, the target frame rate and the installed signal handlers survive a reset.
void Application::Reset() {
    SceneManager::UnloadAll();
    RoutineScheduler::Clear();
    Time::state_ = {};
    L().fixedAccumulator = 0;
    L().lastSettingsSave = 0;
    L().quit = false;
    L().saveFailed = false;
    quitSignalled = 0;
}

} // namespace engine
