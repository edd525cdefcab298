#include "engine/object/GameObject.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    return World::Get().NewObject(std::move(name), parent, std::move(transform));
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent())
        t = t->parent();
    return t->gameObject()->rootScene_;
}

void GameObject::setLayer(int layer) {
    if (layer == layer_)
        return;
    layer_ = layer;
    for (auto& slot : components_)
        slot.component->LayerChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dying_)
        return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    if (World::Get().building())
        return;
    UpdateActiveInHierarchy(!parent || parent->gameObject()->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive && !dying_;
    if (now == activeInHierarchy_)
        return;
    // The whole tree takes its new state before any callback runs: an OnEnable that starts a routine
    // on a child, or asks whether a child is active, finds the child as it is about to be, not as it
    // was. The objects that changed go on one list shared by every walk, each nested walk (a callback
    // switching something) using the part past its caller's: pooled objects with children are
    // switched on and off every frame, and a list of their own would allocate every time.
    static std::vector<GameObject*> changed;
    size_t begin = changed.size();
    MarkActiveInHierarchy(now, changed);
    size_t end = changed.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject* go = changed[i];
        // A callback may have switched the object the other way; that call has finished the job.
        if (go->activeInHierarchy_ == now)
            go->NotifyComponents(now);
    }
    changed.resize(begin);
}

void GameObject::MarkActiveInHierarchy(bool now, std::vector<GameObject*>& changed) {
    activeInHierarchy_ = now;
    transform_->NoteUiChange();
    changed.push_back(this);
    for (Transform* child : transform_->children()) {
        GameObject* go = child->gameObject();
        bool childNow = now && go->activeSelf_ && !go->dying_;
        if (go->activeInHierarchy_ != childNow)
            go->MarkActiveInHierarchy(childNow, changed);
    }
}

void GameObject::NotifyComponents(bool now) {
    // A pooled object switched on or off is cold: its components are all asked for at once, not
    // waited for one after another.
    for (const auto& slot : components_)
        __builtin_prefetch(slot.component.get());
    auto& world = World::Get();
    // Index loops: callbacks may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].component.get();
        if (now) {
            if (c->enabled_) {
                c->MayHaveWoken();
                world.ActivateComponent(c);
            } else if (!c->awoken_ && c->receivesCallbacks_) {
                c->awoken_ = true;
                c->Awake();
            }
        } else {
            if (c->enabled_)
                world.DeactivateComponent(c);
            RoutineScheduler::StopAllOf(c);
        }
        if (activeInHierarchy_ != now)
            return;
    }
}

void GameObject::Attach(std::unique_ptr<Component> component,
                        std::unique_ptr<Component> (*clone)(const Component&)) {
    Component* c = component.get();
    c->owner_ = this;
    c->transform_ = transform_;
    components_.push_back({std::move(component), clone});
    if (World::Get().makingAhead())
        World::Get().NoteMadeAhead(c);
    if (c->canvasRole())
        transform_->NoteUiChange();
    if (c->hearsTriggers())
        ++triggerListeners_;
    // The first listener has the object's drawables watched again (the visibility pass lets go of
    // those that nobody on their object listens to).
    if (c->hearsVisibility() && visibilityListeners_++ == 0)
        for (auto& slot : components_)
            slot.component->MayHaveWoken();
    c->MayHaveWoken();
    if (activeInHierarchy_ && !World::Get().building()) {
        if (c->enabled_)
            World::Get().ActivateComponent(c);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : World::Get().all())
        if (go && go->activeInHierarchy_ && go->name_ == name)
            return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    int id = Tags::Find(tag);
    for (GameObject* go : World::Get().all())
        if (go && go->activeInHierarchy_ && go->tag_ == id)
            return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    int id = Tags::Find(tag);
    for (GameObject* go : World::Get().all())
        if (go && go->activeInHierarchy_ && go->tag_ == id)
            out.push_back(go);
    return out;
}

const std::vector<GameObject*>& GameObject::All() {
    return World::Get().all();
}

void Destroy(GameObject* object, float delay) {
    World::Get().QueueDestroy(object, Time::timeAsDouble() + delay);
}
void Destroy(Component* component, float delay) {
    World::Get().QueueDestroy(component, Time::timeAsDouble() + delay);
}
void DestroyImmediate(GameObject* object) {
    World::Get().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    World::Get().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    Transform* root = object->transform()->root();
    Scene* from = root->gameObject()->scene();
    Scene& kept = SceneManager::PersistentScene();
    if (from == &kept)
        return;
    std::erase(from->roots_, root);
    kept.roots_.push_back(root);
    root->gameObject()->rootScene_ = &kept;
}

} // namespace engine
