#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/SceneInGame.h"

#include "engine/audio/Audio.h"
#include "engine/io/ContentError.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/loop/Random.h"
#include "engine/net/Http.h"
#include "engine/object/Scene.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

using namespace engine;

namespace {
Renderer::Backend ChooseBackend(const CommandLine& options) {
    if (!options.headless)
        return Renderer::Backend::Window;
    return options.screenshot.empty() ? Renderer::Backend::Null : Renderer::Backend::Offscreen;
}

// Real time between frames, paced to the target frame rate.
double WaitForNextFrame(uint64_t& last) {
    int fps = Application::targetFrameRate();
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (fps > 0) {
        double target = 1.0 / fps;
        double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
        if (elapsed < target)
            SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000));
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double delta = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    return delta;
}

long long Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// bench/startup times the start-up and the exit from outside: asked by this variable, the end of the
// first frame is written to the error stream as the monotonic clock and the CPU time spent by then.
void ReportFirstFrameEnd() {
    if (std::getenv("STARLANE_REPORT_FIRST_FRAME"))
        std::fprintf(stderr, "first frame done: %lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                     Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
}

// The exit statuses beside 0: 1 no window or a failed screenshot, 2 a bad command line, 3 a content
// error, 4 the data folder in use by another copy, 5 the final save not written.
constexpr int kFailure = 1;
constexpr int kBadCommandLine = 2;
constexpr int kContentError = 3;
constexpr int kDataFolderInUse = 4;
constexpr int kSaveFailed = 5;
constexpr double kLeavingNetworkSeconds = 2;

// Everything the run built goes, on the way out after a content error as after a normal end, so
// that nothing is left for the leak checker to report.
void ShutDown() {
    SceneManager::UnloadAll();
    Audio::Shutdown();
    Renderer::Shutdown();
}

int Run(const CommandLine& options) {
    // The save folders sit beside the data folder ("../da/"), so both go inside the one given.
    if (!options.dataDir.empty())
        Device::SetPersistentDataPath(std::filesystem::path(options.dataDir) / "files");
    // Before the lock is taken, so that a copy seen holding it already takes the signals as quits.
    Application::QuitOnSignals();
    DataFolderLock lock;
    std::string lockError;
    switch (lock.Acquire(Device::PersistentDataPath().parent_path(), &lockError)) {
    case DataFolderLock::Result::Held:
        break;
    case DataFolderLock::Result::InUse:
        std::fprintf(stderr, "%s\n", lockError.c_str());
        return kDataFolderInUse;
    case DataFolderLock::Result::Unavailable:
        // Play goes on; the saves will fail, and this is why.
        Log::Error("{}: nothing can be saved", lockError);
        break;
    }
    Resources::RequireRoot();
    std::string optionError;
    if (!CheckLevelOption(options, optionError)) {
        std::fprintf(stderr, "%s\n%s", optionError.c_str(), CommandLineUsage());
        return kBadCommandLine;
    }
    SettingsStore::Reload();
    Random::InitState(options.seed ? *options.seed : std::random_device{}());

    Renderer::Backend backend = ChooseBackend(options);
    if (!Renderer::Init(backend, options.window) && backend == Renderer::Backend::Window) {
        // Renderer said why; only a missing video layer means that there is no display at all.
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            std::fprintf(stderr, "No display: run with --headless.\n");
        return kFailure;
    }
    if (backend == Renderer::Backend::Window && !Renderer::OnScreen()) {
        std::fprintf(stderr, "No display: run with --headless.\n");
        Renderer::Shutdown();
        return kFailure;
    }
    Audio::Init(options.headless ? Audio::Backend::Null : Audio::Backend::Mixer);
    RegisterGameScenes();
    SetSceneInGameLevel(options.level);
    std::string first = options.scene.empty() ? FirstSceneName() : options.scene;
    if (!SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "no scene named %s\n", first.c_str());
        return kBadCommandLine;
    }
    SceneManager::LoadSceneNow(first);

    uint64_t last = SDL_GetPerformanceCounter();
    // Headless runs are stepped at a steady 60 frames a second, as fast as the machine allows.
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!Renderer::PumpEvents() || Application::quitRequested())
            break;
        double delta = options.headless ? 1.0 / 60 : WaitForNextFrame(last);
        Application::Step(delta);
        if (frame == 0)
            ReportFirstFrameEnd();
    }
    // The picture is of the last frame, before leaving opens anything over it.
    std::vector<uint8_t> screenshot;
    if (!options.screenshot.empty())
        screenshot = Renderer::CapturePng();
    int status = 0;
    if (!Application::Leave()) {
        std::fprintf(stderr, "The game could not be saved on leaving (see above).\n");
        status = kSaveFailed;
    }
    // The backup sent on leaving gets a moment to go out; what else is in flight is dropped, so that
    // the backup waits behind none of it.
    Http::FinishPending(kLeavingNetworkSeconds);
    if (!options.screenshot.empty() && !Renderer::SaveScreenshot(options.screenshot, screenshot) &&
        status == 0)
        status = kFailure;
    ShutDown();
    return status;
}
} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails (EFBIG) and the save reports it, as on a full disk,
    // instead of the signal ending the game unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLineUsage());
        return kBadCommandLine;
    }
    if (options.help) {
        std::printf("%s", CommandLineUsage());
        return 0;
    }
    try {
        return Run(options);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "content error: %s\n", e.what());
        ShutDown();
        return kContentError;
    }
}
