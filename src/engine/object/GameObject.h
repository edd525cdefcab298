#pragma once

#include "engine/object/Component.h"
#include "engine/object/Tags.h"
#include "engine/object/Transform.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;
struct Template;

// A named object in a scene with a transform and components. Created objects belong to the active
// scene (or to their parent's); the scene owns them and destroys them when it unloads.
class GameObject : public Object {
public:
    // A new active object. A transform of another kind (a UI rect transform) can be given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                              std::unique_ptr<Transform> transform = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return Tags::Name(tag_); }
    void setTag(std::string_view tag) { tag_ = Tags::Intern(tag); }
    // A name that no object was ever given matches nothing.
    bool CompareTag(std::string_view tag) const { return tag_ == Tags::Find(tag); }
    int tagId() const { return tag_; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    const Template* sourceTemplate() const { return template_; }
    void setSourceTemplate(const Template* source) { template_ = source; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        static_cast<Component*>(raw)->callbacks_ = CallbacksOf<T>();
        static_cast<Component*>(raw)->template NumberAs<T>();
        Attach(std::move(component), MakeCloner<T>());
        return raw;
    }

    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.component.get()); t && !c.component->dying_)
                return t;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.component.get()); t && !c.component->dying_)
                out.push_back(t);
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Into a kept list, cleared first: its room is reused.
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>())
                return c;
        return nullptr;
    }

    // Searches of every loaded scene, in creation order.
    static GameObject* Find(std::string_view name); // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Every live object in creation order, with nulls where objects were destroyed lately.
    static const std::vector<GameObject*>& All();

    // Internal: used by the object world.
    struct Slot {
        std::unique_ptr<Component> component;
        std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    };
    const std::vector<Slot>& slots() const { return components_; }
    // Whether any component overrides a trigger call: a contact of an object without one tells no one.
    bool hasTriggerListeners() const { return triggerListeners_ > 0; }
    bool hasVisibilityListeners() const { return visibilityListeners_ > 0; }

private:
    friend class World;
    friend class Transform;
    friend GameObject* CloneObject(const GameObject&, Transform*);
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject() = default;

    // A class that leaves a per-frame callback to Component is not called for it: the frame loop
    // keeps one list per callback, so idle components cost nothing each frame.
    template <typename T> static constexpr uint8_t CallbacksOf() {
        using Base = void (Component::*)();
        using Trigger = void (Component::*)(Collider2D*);
        bool hearsTriggers = !std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> ||
                             !std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger> ||
                             !std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>;
        bool hearsVisibility = !std::is_same_v<decltype(&T::OnBecameVisible), Base> ||
                               !std::is_same_v<decltype(&T::OnBecameInvisible), Base>;
        return (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : 1) |
               (std::is_same_v<decltype(&T::Update), Base> ? 0 : 2) |
               (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : 4) |
               (hearsTriggers ? Component::kHearsTriggers : 0) |
               (hearsVisibility ? Component::kHearsVisibility : 0);
    }
    template <typename T> static std::unique_ptr<Component> (*MakeCloner())(const Component&) {
        if constexpr (std::is_copy_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        else
            return nullptr;
    }
    // The component as a T, or null. A dynamic_cast walks the class tree and compares type names
    // each time, and game code asks for components all through a frame: the answer for each concrete
    // class is kept at the class's number after the first ask, in fixed room, so that a first ask in
    // play allocates nothing.
    template <typename T> static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!c)
                return nullptr;
            uint16_t index = c->classIndex_;
            if (index == 0)
                return dynamic_cast<T*>(c);
            enum : uint8_t { kUnasked, kIs, kIsNot };
            static std::array<uint8_t, Component::kClassIndices> answers{};
            uint8_t& answer = answers[index];
            if (answer == kUnasked)
                answer = dynamic_cast<T*>(c) ? kIs : kIsNot;
            return answer == kIs ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, std::unique_ptr<Component> (*clone)(const Component&));
    void UpdateActiveInHierarchy(bool parentActive);
    // The new state for this object and the part of its tree that changes with it, listed in order.
    void MarkActiveInHierarchy(bool now, std::vector<GameObject*>& changed);
    // The enable or disable callbacks of this object's components.
    void NotifyComponents(bool now);

    // What a busy frame reads of every object (tag, layer, activity, transform, components) comes
    // first, in the object's first cache line.
    int tag_ = Tags::kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;
    uint16_t triggerListeners_ = 0;
    uint16_t visibilityListeners_ = 0;
    uint32_t allIndex_ = 0;
    static constexpr uint32_t kUnlisted = ~uint32_t{0}; // made ahead and not yet in play
    Transform* transform_ = nullptr;
    std::vector<Slot> components_;
    std::string name_;
    Scene* rootScene_ = nullptr; // the owning scene, kept on roots
    const Template* template_ = nullptr;
};

template <typename T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

// The first component of that type in every loaded scene (inactive objects only when asked).
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : GameObject::All())
        if (go && (includeInactive || go->activeInHierarchy()))
            if (auto* c = go->GetComponent<T>())
                return c;
    return nullptr;
}
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : GameObject::All())
        if (go && (includeInactive || go->activeInHierarchy()))
            go->GetComponents(out);
    return out;
}

// Destroys at the end of the frame (after a delay in game seconds when given). Children go with
// their parent. A destroyed object's handles read null from then on.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
