#include "engine/object/Scene.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <map>
#include <utility>

namespace engine {

namespace {
struct Scenes {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    Scene active;
    Scene persistent{"DontDestroyOnLoad"};
    std::string pendingLoad;
    std::shared_ptr<AsyncOperation> pendingAsync;
    std::vector<std::function<void(Scene&)>> loadedListeners;
};

Scenes& TheScenes() {
    static Scenes s;
    return s;
}

// Progress per frame of a held asynchronous load; loading the builders is instant, but the
// loading screens expect to see the bar move.
constexpr float kAsyncProgressPerFrame = 0.15f;

} // namespace

// The list is emptied first: each root leaving it by a search from the front would make unloading
// quadratic in the number of roots. Roots made while the scene unloads are left in the list.
void SceneManager::DestroyRoots(Scene& scene) {
    World::Get().DestroyAll(std::exchange(scene.roots_, {}));
}

void SceneManager::Register(std::string name, Builder builder) {
    TheScenes().builders[std::move(name)] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return TheScenes().builders.contains(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("scene {} is not registered", name);
        return;
    }
    TheScenes().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!IsRegistered(name)) {
        Log::Error("scene {} is not registered", name);
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    TheScenes().pendingAsync = op;
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("scene {} is not registered", name);
        return;
    }
    Switch(name);
}

Scene& SceneManager::GetActiveScene() {
    return TheScenes().active;
}
Scene& SceneManager::PersistentScene() {
    return TheScenes().persistent;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    TheScenes().loadedListeners.push_back(std::move(listener));
}

void SceneManager::Switch(const std::string& name) {
    auto& s = TheScenes();
    DestroyRoots(s.active);
    s.active.name_ = name;
    s.active.roots_.clear();
    World::Get().BeginBuild();
    s.builders[name]();
    World::Get().EndBuild();
    auto listeners = s.loadedListeners;
    for (auto& listener : listeners)
        listener(s.active);
}

void SceneManager::ProcessPendingLoads() {
    auto& s = TheScenes();
    if (!s.pendingLoad.empty()) {
        std::string name = std::move(s.pendingLoad);
        s.pendingLoad.clear();
        Switch(name);
        return;
    }
    if (auto op = s.pendingAsync) {
        op->progress_ = std::min(0.9f, op->progress_ + kAsyncProgressPerFrame);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            s.pendingAsync.reset();
            Switch(op->scene_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
}

void SceneManager::UnloadAll() {
    auto& s = TheScenes();
    s.pendingLoad.clear();
    s.pendingAsync.reset();
    // What an object's OnDestroy makes while everything goes (a bus summoned to take a listener off)
    // would outlive the program; a few rounds take those too, and a maker that never stops cannot hang it.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds && !(s.active.roots_.empty() && s.persistent.roots_.empty());
         ++round) {
        DestroyRoots(s.active);
        DestroyRoots(s.persistent);
    }
    s.active.name_.clear();
}

} // namespace engine
