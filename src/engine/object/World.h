#pragma once

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/LiveSet.h"

#include <vector>

namespace engine {

class Scene;

// The objects and components of one object made ahead (World::BeginAhead).
struct MadeAhead {
    std::vector<ObjectId> objects;      // in creation order, the root first
    std::vector<Component*> components; // in creation order
};

// The live object world behind GameObject and Component: who is active, who gets updated, what is
// being built and what waits to be destroyed. The frame loop drives it; game code never calls it.
class World {
public:
    static World& Get();

    GameObject* NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    // While a build runs, new objects stay asleep; EndBuild wakes every object the build made that is
    // active in the hierarchy (Awake and OnEnable in creation order).
    void BeginBuild();
    void EndBuild();
    bool building() const { return !builds_.empty(); }

    // Making ahead: objects built now to be handed out later (a pool filled at load). Until they are
    // woken they stay asleep under an inactive parent and out of every list kept in creation order
    // (the object list that searches walk, the drawables, the audio sources, the contact and draw
    // orders), and what their making drew from the shared random source is given back; WakeAhead puts
    // them in play as if they were made at that moment, so that play goes exactly as it would have.
    void BeginAhead(MadeAhead& made);
    // False when the making cannot be repeated exactly at waking: it drew from the random source
    // other than its components redraw, or made objects outside the root's tree.
    bool EndAhead();
    bool makingAhead() const { return ahead_ != nullptr; }
    void NoteMadeAhead(Component* component) { ahead_->components.push_back(component); }
    // Call inside a build whose own list is empty: the made-ahead objects take their places now and
    // wake with the build's end, as a build's own objects do.
    void TakeMakingPlaces(const MadeAhead& made);
    void EndBuild(const std::vector<ObjectId>& woken);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    void QueueDestroy(Object* object, double atGameTime);
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    // Destroys every object of the list, compacting the lists once at the end (a scene unloading).
    void DestroyAll(const std::vector<Transform*>& roots);

    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    // Takes a component that is going away out of the callback lists.
    void Forget(Component* component);

    std::vector<GameObject*>& all() { return all_; }

private:
    // The components that override one per-frame callback, in the order they were first active. A
    // component switched off keeps its place, marked as not taking part, and takes it up again when
    // switched on: a pool's objects parked and handed out every frame would otherwise move to the end
    // each time, and a busy scene's pass would read memory in random order. A pass walks only the
    // places marked live, so a parked component costs it nothing. Each entry records the pass after
    // which it takes part, so a component switched on during a pass waits for the next.
    // A destroyed component leaves a hole; the list is compacted once holes are half of it.
    struct Entry {
        Component* component; // null: a hole
        // In the update list, a mover's step and dense state: the pass reads neither the component nor
        // its flags, so whether it has started is kept here too.
        Component::DirectUpdate direct;
        uint64_t from; // takes part in passes numbered above this; kParked while off
        bool started;
    };
    static constexpr uint64_t kParked = ~uint64_t{0};
    // How many roots ahead of an unload each link of an object is asked for.
    static constexpr size_t kObjectsAhead = 2;
    struct CallbackList {
        std::vector<Entry> items;
        LiveSet live; // the entries of active components
        size_t holes = 0;
        uint64_t pass = 0; // the number of the current or last pass
    };
    enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };

    // While a scene unloads, the lists are compacted once at the end instead of each time their holes
    // pass half: a compaction rewrites the place of every component left, and those are going too.
    void HoldCompaction() { ++compactionHolds_; }
    void ReleaseCompaction();
    void Unregister(Component* c);
    void Compact(Phase phase);
    void CompactAll();
    template <typename F> void RunPhase(Phase phase, F&& call);

    std::vector<GameObject*> all_;
    size_t allHoles_ = 0;
    CallbackList lists_[3];
    int phaseDepth_ = 0;
    int compactionHolds_ = 0;
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> startBatch_;
    struct PendingDestroy {
        ObjectId id;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<std::vector<ObjectId>> builds_;
    MadeAhead* ahead_ = nullptr;
    Random::State randomBeforeAhead_;
    void Wake(const std::vector<ObjectId>& made);
};

} // namespace engine
