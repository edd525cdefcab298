#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
void DontDestroyOnLoad(GameObject* object);

// A loaded scene: its name and its root objects in order. The scene owns every object under them.
class Scene {
public:
    explicit Scene(std::string name = {}) : name_(std::move(name)), loaded_(true) {}
    const std::string& name() const { return name_; }
    const std::vector<Transform*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    std::string name_;
    std::vector<Transform*> roots_;
    bool loaded_ = false;
};

// Progress of an asynchronous scene load. Progress stops at 0.9 until activation is allowed; the
// switch then happens at the end of a frame and isDone turns true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // A scene is a function that creates its objects; it runs with the new scene active.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Switches at the end of the current frame: the old scene's objects (all but the kept ones) are
    // destroyed with their routines, then the new scene is built.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches right now; for start-up and tests.
    static void LoadSceneNow(const std::string& name);

    static Scene& GetActiveScene();
    // The scene of the objects kept across loads.
    static Scene& PersistentScene();

    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // Called by the frame loop at the end of every frame.
    static void ProcessPendingLoads();
    // Destroys every object of every scene (shutdown and tests).
    static void UnloadAll();

private:
    static void Switch(const std::string& name);
    static void DestroyRoots(Scene& scene);
};

} // namespace engine
