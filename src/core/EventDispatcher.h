#pragma once

#include "core/EventID.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The scene's publish-and-subscribe bus. A post calls every listener of its id at once, in the order
// they registered, with one untyped argument that each listener knows how to read. A typed event is a
// struct of its own, posted as itself and received as itself by the listeners of its type. The bus
// lives in the current scene: made on first use, gone with the scene together with all its listeners.
class EventDispatcher : public engine::Component {
public:
    // A listener. Two callbacks are the same listener when they call the same method of the same
    // object, the same free function, or the same owner's closure under the same key; removal needs
    // that identity, so plain lambdas are given an owner and a key.
    class Callback {
    public:
        using Function = void (*)(const std::any&);

        Callback(Function function) : call_(function) { Remember(&function, sizeof function); }

        template <typename T, typename M>
        requires std::is_base_of_v<M, T> Callback(T* target, void (M::*method)(const std::any&))
            : target_(static_cast<const void*>(target)), kind_(KindOf<M>()),
              call_([target, method](const std::any& param) { (target->*method)(param); }) {
            static_assert(sizeof method <= sizeof(method_));
            Remember(&method, sizeof method);
            Track(target);
        }

        template <typename T>
        Callback(T* owner, std::string_view key, std::function<void(const std::any&)> call)
            : target_(static_cast<const void*>(owner)), key_(key), call_(std::move(call)) {
            Track(owner);
        }

        void operator()(const std::any& param) const { call_(param); }
        bool operator==(const Callback& other) const {
            return target_ == other.target_ && kind_ == other.kind_ && method_ == other.method_ &&
                   key_ == other.key_;
        }
        // False once the engine object it was bound to has been destroyed: calling it then would
        // reach freed memory, so a post passes over it.
        bool alive() const { return !tracked_ || engine::Object::Resolve(owner_) != nullptr; }

    private:
        template <typename M> static const void* KindOf() {
            static const char tag = 0;
            return &tag;
        }
        void Remember(const void* bytes, size_t size) { std::memcpy(method_.data(), bytes, size); }
        template <typename T> void Track(T* target) {
            if constexpr (std::is_base_of_v<engine::Object, T>) {
                owner_ = static_cast<const engine::Object*>(target)->id(); // a game field may be named "id"
                tracked_ = true;
            }
        }

        const void* target_ = nullptr;
        const void* kind_ = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method_{};
        std::string key_;
        engine::ObjectId owner_;
        bool tracked_ = false;
        std::function<void(const std::any&)> call_;
    };

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The bus of the current scene, made on the object "Singleton - EventDispatcher" when there is none.
    static EventDispatcher* Instance();
    // Whether a live bus exists; never makes one.
    static bool HasInstance();

    // A step run on each scene's bus as it becomes the live one: those who count what play tells make
    // themselves listen there, so every scene's bus carries its facts to them.
    static void AddStartStep(void (*step)(EventDispatcher&));

    void Awake() override;
    void OnDestroy() override;

    // Appends to the id's chain; registering a callback twice makes it run twice per post.
    void RegisterListener(EventID eventID, Callback callback);
    // Calls the chain as it stood when the post began; listeners added or removed meanwhile count
    // from the next post. A callback that throws ends the post and the exception reaches the poster.
    virtual void PostEvent(EventID eventID, const std::any& param);
    // Takes the last occurrence of the callback out of the id's chain.
    void RemoveListener(EventID eventID, const Callback& callback);
    virtual void ClearAllListener();

    // Appends a listener of the event type; the owner and key are its identity, as for a keyed
    // callback, and an engine object owner that is gone is passed over.
    template <typename Event, typename Owner>
    void Subscribe(Owner* owner, std::string_view key, std::function<void(const Event&)> call) {
        Append(_typed[TypeTag<Event>()],
               Callback(owner, key, [call = std::move(call)](const std::any& param) {
                   call(*std::any_cast<const Event*>(param));
               }));
    }
    // Calls the event type's listeners as a post of an id does.
    template <typename Event> void Post(const Event& event) { Call(_typed, TypeTag<Event>(), &event); }
    // Posts on the scene's bus, made first when there is none, so that its start steps listen.
    template <typename Event> static void Publish(const Event& event) { Instance()->Post(event); }

protected:
    // A chain is shared with the posts running over it, so it is replaced, never changed in place.
    using Chain = std::shared_ptr<const std::vector<Callback>>;

    // The bus in `slot`, made on a new object of that name when the slot holds none.
    template <typename Bus> static Bus* Summon(engine::Ref<EventDispatcher>& slot, const char* objectName);
    // The creation step: the first live bus of a kind keeps the slot; a second one removes its object.
    bool Claim(engine::Ref<EventDispatcher>& slot);
    // The destruction step: the bus in the slot forgets its listeners and frees the slot.
    void Release(engine::Ref<EventDispatcher>& slot);

private:
    template <typename Event> static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }
    static void Append(Chain& chain, Callback callback);
    template <typename Key> static void Call(std::map<Key, Chain>& chains, Key key, const std::any& param);

    static inline engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, Chain> _listeners;
    std::map<const void*, Chain> _typed;
};

// Lets any component use the scene's bus through calls on itself; the component is only the caller.
class EventDispatcherExtension {
public:
    static void RegisterListener(const engine::Component* component, EventID eventID,
                                 EventDispatcher::Callback callback);
    static void PostEvent(const engine::Component* component, EventID eventID, const std::any& param);
    // Posts with no argument (an empty any).
    static void PostEvent(const engine::Component* component, EventID eventID);
    static void RemoveListener(const engine::Component* component, EventID eventID,
                               const EventDispatcher::Callback& callback);
};

template <typename Bus>
Bus* EventDispatcher::Summon(engine::Ref<EventDispatcher>& slot, const char* objectName) {
    if (!slot) {
        engine::GameObject* object = engine::GameObject::Create();
        slot = object->AddComponent<Bus>();
        object->setName(objectName);
    }
    return static_cast<Bus*>(slot.get());
}
