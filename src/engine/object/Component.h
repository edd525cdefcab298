#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
namespace detail {
struct Task;
class PhysicsWorld;
} // namespace detail

// A behaviour attached to a game object. Subclasses override the callbacks publicly (the frame loop
// checks which per-frame ones a class overrides). The frame loop calls them in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first fixed step or
// Update), FixedUpdate per fixed step, Update, LateUpdate per frame, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    // Kept on the component: movers read it every frame, and a hop through the object costs a miss.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // What a UI canvas makes of this component when it walks its tree (0: nothing). Kept on the
    // component, so that the walk reads a byte instead of asking each component for its class.
    uint8_t canvasRole() const { return canvasRole_; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name, in game time. They go on while the object is inactive and end with it.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call);
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    // A copy is a fresh object with the same field values and no owner, for cloning live objects.
    Component(const Component& other);
    void setCanvasRole(uint8_t role) { canvasRole_ = role; }
    // Numbers this component as a T, its concrete class: every way of making a component does, so that
    // GetComponent finds whether it is of a kind by the number (see GameObject::As).
    template <typename T> void NumberAs() { classIndex_ = ClassIndexOf<T>(); }

    // A class whose Update only steps state that an engine system keeps densely names the step and its
    // state here, asked once when the component first takes part: the update pass then calls the step
    // on the state without reading the component (bullet movers).
    struct DirectUpdate {
        void (*step)(void* state) = nullptr;
        void* state = nullptr;
    };
    virtual DirectUpdate directUpdate() { return {}; }

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    friend class RoutineScheduler;
    friend class detail::PhysicsWorld;

    // The owner's layer changed (colliders tell the physics world, which keeps it for its step).
    virtual void LayerChanged() {}
    // The component may have become active and enabled: switched on, its object switched on, or
    // added to an active object (drawables join the visibility pass's watch).
    virtual void MayHaveWoken() {}
    // For an object made ahead of use (World::BeginAhead): the places in creation-ordered lists that
    // making this component would take, taken when the object comes into play instead...
    virtual void TakeMakingPlace() {}
    // ...and what its making drew from the shared random source, drawn again then.
    virtual void RedrawMaking() {}
    // ...and the room its play needs (what Awake would reserve), made now, so that coming into play
    // allocates nothing.
    virtual void MakeRoom() {}

    // The flags first: they fill the room the object's identity leaves, and keep a component without
    // fields of its own in one cache line, which the frame loop reads for every component it calls.
    bool active_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool dying_ = false;
    bool receivesCallbacks_ = true; // false for transforms, which the frame loop skips
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, which never changes
    detail::Task* routines_ = nullptr;
    // Which of FixedUpdate, Update and LateUpdate the class overrides (bits 0, 1, 2), and its place
    // in the frame loop's list of each while it is active; bit 3: whether it overrides any trigger
    // call, so that a contact is told only to the components that listen; bit 4: whether it overrides
    // OnBecameVisible or OnBecameInvisible, so that the visibility pass watches only the drawables
    // whose object listens. A class not known from its type is taken to listen to everything.
    static constexpr uint8_t kHearsTriggers = 0b1000;
    static constexpr uint8_t kHearsVisibility = 0b10000;
    bool hearsTriggers() const { return receivesCallbacks_ && (callbacks_ & kHearsTriggers); }
    bool hearsVisibility() const { return receivesCallbacks_ && (callbacks_ & kHearsVisibility); }
    int32_t callbackSlots_[3] = {-1, -1, -1};
    uint8_t callbacks_ = 0b11111;
    uint8_t canvasRole_ = 0;
    // The concrete class's number, from 1 in the order the classes are first made; past the room every
    // further class gets 0, and its kind is found by walking the class tree each time.
    static constexpr size_t kClassIndices = 1024;
    static uint16_t NextClassIndex();
    template <typename T> static uint16_t ClassIndexOf() {
        static const uint16_t index = NextClassIndex();
        return index;
    }
    uint16_t classIndex_ = 0;
};

} // namespace engine
