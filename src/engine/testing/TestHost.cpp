/*
 * Drives the engine's global state for one test: the constructor points it at a new, locked data
 * folder and resets the subsystems, the step methods advance Application frame by frame, and the
 * destructor resets them again and deletes the folder. Because that state is static, two hosts
 * alive at once would disturb each other. Pointer calls just queue input, so a step has to follow
 * before the game sees it.
 */
#include "engine/testing/TestHost.h"

#include "engine/input/Input.h"
#include "engine/io/Browser.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/loop/Random.h"
#include "engine/loop/WallClock.h"
#include "engine/object/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdvertNetwork.h"
#include "engine/services/AppPlatform.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ServiceEvents.h"
#include "engine/services/SocialNetwork.h"
#include "engine/services/VideoStreams.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace engine::testing {

TestHost::TestHost(uint32_t seed) {
    root_ = MakeTemporaryFolder("starlane-host-");
    dataPath_ = root_ / "files";
    std::filesystem::create_directories(dataPath_);
    std::string error;
    if (lock_.Acquire(root_, &error) != DataFolderLock::Result::Held)
        throw std::runtime_error(error);
    Application::Reset();
    Tweens::KillAll();
    Input::Reset();
    ServiceEvents::Clear();
    Device::SetPersistentDataPath(dataPath_);
    SettingsStore::Reload();
    Random::InitState(seed);
    Browser::SetRecording(true);
}

TestHost::~TestHost() {
    Renderer::Shutdown();
    Application::Reset();
    Tweens::KillAll();
    Input::Reset();
    WallClock::SetOverride(std::nullopt);
    Browser::SetRecording(false);
    // The phone services go back to their desktop stand-ins, answers still pending dropped.
    ServiceEvents::Clear();
    AdvertNetwork::Restore();
    AppPlatform::Restore();
    LocalNotifications::Restore();
    SocialNetwork::Restore();
    VideoStreams::Restore();
    lock_.Release();
    // With an error_code a failed delete is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TestHost::LoadScene(const std::string& name) {
    SceneManager::LoadSceneNow(name);
}

void TestHost::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        Application::Step(frameSeconds);
}

void TestHost::StepSeconds(double seconds, double frameSeconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 1 second at 1/60 is 60 steps even if the
    // division lands just below 60.
    Step(static_cast<int>(seconds / frameSeconds + 0.5), frameSeconds);
}

bool TestHost::StepUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds) {
    // The condition is tested before each frame, so one that already holds costs no step. The
    // limit counts simulated time: 1 second at 0.25 a frame allows 5 steps.
    for (double t = 0; t <= maxSeconds; t += frameSeconds) {
        if (condition())
            return true;
        Application::Step(frameSeconds);
    }
    // The last frame stepped above may have met the condition.
    return condition();
}

void TestHost::PointerDown(Vector2 screen) {
    Input::QueuePointerDown(screen);
}
void TestHost::PointerMove(Vector2 screen) {
    Input::QueuePointerMove(screen);
}
void TestHost::PointerUp(Vector2 screen) {
    Input::QueuePointerUp(screen);
}

void TestHost::Tap(Vector2 screen) {
    PointerDown(screen);
    // Gives the press a frame of its own before the release is queued.
    Step();
    PointerUp(screen);
    Step();
}

} // namespace engine::testing

namespace engine::testing {

void TestHost::EnableDrawing() {
    Renderer::Init(Renderer::Backend::Offscreen);
}

bool TestHost::Screenshot(const std::filesystem::path& file) {
    if (Renderer::backend() == Renderer::Backend::Null)
        EnableDrawing();
    return Renderer::SaveScreenshot(file);
}

} // namespace engine::testing
