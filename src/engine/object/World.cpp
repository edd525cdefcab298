#include "engine/object/World.h"

#include "engine/loop/Time.h"
#include "engine/object/Scene.h"

#include <algorithm>
#include <utility>

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto* go = new GameObject();
    go->name_ = std::move(name);
    if (ahead_) {
        go->allIndex_ = GameObject::kUnlisted;
        ahead_->objects.push_back(go->id());
    } else {
        go->allIndex_ = static_cast<uint32_t>(all_.size());
        all_.push_back(go);
    }
    if (!transform)
        transform = std::make_unique<Transform>();
    go->transform_ = transform.get();
    transform->owner_ = go;
    transform->transform_ = transform.get();
    transform->awoken_ = true;
    go->components_.push_back({std::move(transform), nullptr});
    if (parent) {
        parent->children_.push_back(go->transform_);
        go->transform_->parent_ = parent;
        ++parent->hierarchyVersion_;
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        go->rootScene_ = &scene;
        scene.roots_.push_back(go->transform_);
    }
    if (building()) {
        builds_.back().push_back(go->id());
    } else {
        go->UpdateActiveInHierarchy(!parent || parent->gameObject()->activeInHierarchy());
    }
    return go;
}

void World::BeginBuild() {
    builds_.emplace_back();
}

void World::EndBuild() {
    std::vector<ObjectId> made = std::move(builds_.back());
    EndBuild(made);
}

void World::EndBuild(const std::vector<ObjectId>& made) {
    builds_.pop_back();
    if (building()) {
        // An inner build inside an outer one wakes with the outer.
        builds_.back().insert(builds_.back().end(), made.begin(), made.end());
        return;
    }
    Wake(made);
}

void World::Wake(const std::vector<ObjectId>& made) {
    for (ObjectId id : made) {
        auto* go = static_cast<GameObject*>(Object::Resolve(id));
        if (!go || go->dying_)
            continue;
        Transform* parent = go->transform_->parent();
        bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
        if (go->activeInHierarchy_ != (go->activeSelf_ && parentActive))
            go->UpdateActiveInHierarchy(parentActive);
        // A part built switched off (an effect that a shot or a death turns on) would make its room
        // in the frame it is first switched on; it makes it now, with the rest of the build. Objects
        // made ahead make theirs when their making ends.
        if (!go->activeInHierarchy_ && !makingAhead())
            for (auto& slot : go->components_)
                if (!slot.component->awoken_)
                    slot.component->MakeRoom();
    }
}

void World::BeginAhead(MadeAhead& made) {
    made.objects.clear();
    made.components.clear();
    ahead_ = &made;
    randomBeforeAhead_ = Random::SaveState();
}

namespace {
size_t TreeSize(const Transform* t) {
    size_t size = 1;
    for (const Transform* child : t->children())
        size += TreeSize(child);
    return size;
}
} // namespace

bool World::EndAhead() {
    MadeAhead& made = *ahead_;
    ahead_ = nullptr;
    Random::State after = Random::SaveState();
    Random::RestoreState(randomBeforeAhead_);
    for (Component* c : made.components)
        c->RedrawMaking();
    bool drawsRepeat = Random::SaveState() == after;
    Random::RestoreState(randomBeforeAhead_);
    auto* root = made.objects.empty() ? nullptr : static_cast<GameObject*>(Object::Resolve(made.objects[0]));
    if (!drawsRepeat || !root || TreeSize(root->transform()) != made.objects.size())
        return false;
    for (Component* c : made.components)
        c->MakeRoom();
    return true;
}

void World::TakeMakingPlaces(const MadeAhead& made) {
    for (ObjectId id : made.objects) {
        auto* go = static_cast<GameObject*>(Object::Resolve(id));
        go->allIndex_ = static_cast<uint32_t>(all_.size());
        all_.push_back(go);
    }
    for (Component* c : made.components)
        c->TakeMakingPlace();
}

void World::ActivateComponent(Component* c) {
    if (!c->receivesCallbacks_)
        return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched the object or the component off again.
        if (!c->owner_->activeInHierarchy_ || !c->enabled_ || c->dying_)
            return;
    }
    if (c->active_)
        return;
    c->active_ = true;
    for (int phase = kFixed; phase <= kLate; ++phase) {
        if (!(c->callbacks_ & (1 << phase)))
            continue;
        CallbackList& list = lists_[phase];
        int32_t& slot = c->callbackSlots_[phase];
        if (slot < 0) {
            slot = static_cast<int32_t>(list.items.size());
            Component::DirectUpdate direct = phase == kUpdate ? c->directUpdate() : Component::DirectUpdate{};
            list.items.push_back({c, direct, list.pass, c->started_});
        } else {
            list.items[static_cast<size_t>(slot)].from = list.pass;
        }
        list.live.Set(static_cast<size_t>(slot));
    }
    if (!c->started_ && !c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStarts_.push_back(c->id());
    }
    c->OnEnable();
}

void World::DeactivateComponent(Component* c) {
    if (!c->active_)
        return;
    Unregister(c);
    c->OnDisable();
}

void World::Unregister(Component* c) {
    c->active_ = false;
    for (int phase = kFixed; phase <= kLate; ++phase) {
        if (int32_t slot = c->callbackSlots_[phase]; slot >= 0) {
            lists_[phase].items[static_cast<size_t>(slot)].from = kParked;
            lists_[phase].live.Reset(static_cast<size_t>(slot));
        }
    }
}

void World::Forget(Component* c) {
    for (int phase = kFixed; phase <= kLate; ++phase) {
        int32_t& slot = c->callbackSlots_[phase];
        if (slot < 0)
            continue;
        CallbackList& list = lists_[phase];
        list.items[static_cast<size_t>(slot)] = {nullptr, {}, kParked, false};
        list.live.Reset(static_cast<size_t>(slot));
        slot = -1;
        ++list.holes;
        if (phaseDepth_ == 0 && compactionHolds_ == 0)
            Compact(static_cast<Phase>(phase));
    }
}

// Only once holes are half of the list, so that destroying many objects stays linear.
void World::Compact(Phase phase) {
    CallbackList& list = lists_[phase];
    if (list.holes * 2 <= list.items.size())
        return;
    size_t out = 0;
    list.live.Clear();
    for (const Entry& e : list.items) {
        if (!e.component)
            continue;
        e.component->callbackSlots_[phase] = static_cast<int32_t>(out);
        if (e.from != kParked)
            list.live.Set(out);
        list.items[out++] = e;
    }
    list.items.resize(out);
    list.holes = 0;
}

void World::RunStarts() {
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        for (ObjectId id : startBatch_) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (!c)
                continue;
            c->pendingStart_ = false;
            if (c->started_ || !c->active_)
                continue;
            c->started_ = true;
            for (int phase = kFixed; phase <= kLate; ++phase)
                if (int32_t slot = c->callbackSlots_[phase]; slot >= 0)
                    lists_[phase].items[static_cast<size_t>(slot)].started = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

template <typename F> void World::RunPhase(Phase phase, F&& call) {
    ++phaseDepth_;
    CallbackList& list = lists_[phase];
    uint64_t pass = ++list.pass;
    // Components enabled during the pass wait for the next one: their entries are marked with this
    // pass, and new ones come after the count taken now. The live set is read again after each call:
    // callbacks may add entries and switch components on and off. Nothing is asked for ahead: the
    // entries are read in order, which the processor follows by itself, and asking for the components
    // ahead cost a busy frame more than the waits it saved.
    size_t count = list.items.size();
    list.live.ForEach(count, [&](size_t i) {
        const Entry& e = list.items[i];
        if (e.from >= pass || !e.started)
            return;
        if (e.direct.step)
            e.direct.step(e.direct.state);
        else
            call(e.component);
    });
    --phaseDepth_;
    if (phaseDepth_ == 0)
        Compact(phase);
}

void World::RunFixedUpdate() {
    RunStarts();
    RunPhase(kFixed, [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    RunStarts();
    RunPhase(kUpdate, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
    RunPhase(kLate, [](Component* c) { c->LateUpdate(); });
}

void World::QueueDestroy(Object* object, double atGameTime) {
    if (object)
        destroys_.push_back({object->id(), atGameTime});
}

void World::FlushDestroys() {
    if (destroys_.empty())
        return;
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
        if (d.at > now + 1e-6)
            return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        Object* o = Object::Resolve(d.id);
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyNow(c);
    }
    CompactAll();
}

void World::DestroyNow(GameObject* go) {
    if (!go || go->dying_)
        return;
    // Switch the tree off first, so OnDisable runs for everything that was live.
    if (go->activeInHierarchy_)
        go->UpdateActiveInHierarchy(false);
    go->dying_ = true;
    // As with a scene's roots: the children leave a list that is already empty, not one by one.
    auto children = std::exchange(go->transform_->children_, {});
    for (Transform* child : children)
        DestroyNow(child->gameObject());
    for (auto& slot : go->components_) {
        Component* c = slot.component.get();
        c->dying_ = true;
        RoutineScheduler::StopAllOf(c);
        if (c->awoken_ && c->receivesCallbacks_)
            c->OnDestroy();
    }
    go->transform_->Detach();
    if (go->allIndex_ != GameObject::kUnlisted) {
        all_[go->allIndex_] = nullptr;
        ++allHoles_;
    }
    for (auto& slot : go->components_) {
        Forget(slot.component.get());
        slot.component->Retire();
    }
    go->Retire();
    delete go;
    // As with the callback lists: compacting after every removal would make unloading a big scene
    // quadratic, so it waits until holes are half of the list (searches skip them meanwhile).
    if (phaseDepth_ == 0 && compactionHolds_ == 0 && !building() && allHoles_ * 2 > all_.size())
        CompactAll();
}

void World::DestroyAll(const std::vector<Transform*>& roots) {
    HoldCompaction();
    // A big scene does not fit the cache, and each object is a chain of places (transform, object,
    // component list, components): each link is asked for a few roots before it is read, so that the
    // destruction of one object overlaps the fetching of the next ones.
    auto at = [&](size_t i) { return i < roots.size() ? roots[i] : nullptr; };
    for (size_t i = 0; i < roots.size(); ++i) {
        if (Transform* t = at(i + 3 * kObjectsAhead))
            __builtin_prefetch(t);
        if (Transform* t = at(i + 2 * kObjectsAhead)) {
            __builtin_prefetch(t->owner_);
            __builtin_prefetch(reinterpret_cast<const char*>(t->owner_) + 64);
        }
        if (Transform* t = at(i + kObjectsAhead))
            for (const auto& slot : t->owner_->components_)
                __builtin_prefetch(slot.component.get());
        DestroyNow(roots[i]->gameObject());
    }
    ReleaseCompaction();
}

void World::ReleaseCompaction() {
    if (--compactionHolds_ > 0 || phaseDepth_ > 0)
        return;
    for (int phase = kFixed; phase <= kLate; ++phase)
        Compact(static_cast<Phase>(phase));
    if (!building() && allHoles_ * 2 > all_.size())
        CompactAll();
}

void World::DestroyNow(Component* c) {
    if (!c || c->dying_ || !c->receivesCallbacks_)
        return;
    GameObject* go = c->owner_;
    if (c->enabled_ && go->activeInHierarchy_)
        DeactivateComponent(c);
    c->dying_ = true;
    RoutineScheduler::StopAllOf(c);
    if (c->awoken_)
        c->OnDestroy();
    auto& slots = go->components_;
    auto it = std::find_if(slots.begin(), slots.end(), [c](auto& s) { return s.component.get() == c; });
    if (it != slots.end()) {
        Forget(c);
        c->Retire();
        if (c->hearsTriggers())
            --go->triggerListeners_;
        if (c->hearsVisibility())
            --go->visibilityListeners_;
        const bool seenByCanvas = c->canvasRole() != 0;
        slots.erase(it);
        if (seenByCanvas)
            go->transform()->NoteUiChange();
    }
}

void World::CompactAll() {
    if (allHoles_ == 0)
        return;
    size_t out = 0;
    for (GameObject* go : all_) {
        if (!go)
            continue;
        go->allIndex_ = static_cast<uint32_t>(out);
        all_[out++] = go;
    }
    all_.resize(out);
    allHoles_ = 0;
}

} // namespace engine
