/*
 * Routes posts to listeners through shared chains, kept in one map for ids and one for event
 * types. Append and RemoveListener swap in a changed copy, so a Call in progress walks the chain
 * it took. A bus claims the static slot in Awake, where the start steps run on it, and frees the
 * slot in OnDestroy. EventDispatcherExtension forwards to the bus in that slot and ignores the
 * component it is given.
 */
#include "core/EventDispatcher.h"

#include <algorithm>

EventDispatcher* EventDispatcher::Instance() {
    return Summon<EventDispatcher>(s_instance, "Singleton - EventDispatcher");
}

bool EventDispatcher::HasInstance() {
    return static_cast<bool>(s_instance);
}

namespace {
// Held inside the function so that the list is built on first call, which lets static initialisers
// in other source files add steps in any order.
std::vector<void (*)(EventDispatcher&)>& StartSteps() {
    static std::vector<void (*)(EventDispatcher&)> steps;
    return steps;
}
} // namespace

void EventDispatcher::AddStartStep(void (*step)(EventDispatcher&)) {
    StartSteps().push_back(step);
}

void EventDispatcher::Awake() {
    // A bus turned away by Claim runs no steps, so they add no listeners to an object about to go.
    if (Claim(s_instance))
        for (auto* step : StartSteps())
            step(*this);
}

void EventDispatcher::OnDestroy() {
    Release(s_instance);
}

bool EventDispatcher::Claim(engine::Ref<EventDispatcher>& slot) {
    if (slot && slot.get() != this) {
        engine::Destroy(gameObject());
        return false;
    }
    slot = this;
    return true;
}

void EventDispatcher::Release(engine::Ref<EventDispatcher>& slot) {
    // A duplicate that Claim rejected does not hold the slot, so its end must not clear the live
    // bus.
    if (slot.id() != id())
        return;
    ClearAllListener();
    slot.reset();
}

void EventDispatcher::Append(Chain& chain, Callback callback) {
    auto longer =
        chain ? std::make_shared<std::vector<Callback>>(*chain) : std::make_shared<std::vector<Callback>>();
    longer->push_back(std::move(callback));
    chain = std::move(longer);
}

template <typename Key>
void EventDispatcher::Call(std::map<Key, Chain>& chains, Key key, const std::any& param) {
    auto entry = chains.find(key);
    if (entry == chains.end())
        return;
    // RemoveListener leaves a null chain after taking out the last listener; the entry is dropped
    // here, before the loop would dereference it.
    if (!entry->second) {
        chains.erase(entry);
        return;
    }
    // Holding the chain keeps it whole while callbacks change the map or end the bus.
    Chain chain = entry->second;
    // Liveness is tested just before each call, because an earlier callback may have destroyed a
    // later listener's owner.
    for (const Callback& callback : *chain)
        if (callback.alive())
            callback(param);
}

// Posts of a typed event reach this from the header's template.
template void EventDispatcher::Call<const void*>(std::map<const void*, Chain>&, const void*, const std::any&);

void EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
    Append(_listeners[eventID], std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    Call(_listeners, eventID, param);
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
    auto entry = _listeners.find(eventID);
    if (entry == _listeners.end() || !entry->second)
        return;
    const std::vector<Callback>& old = *entry->second;
    auto last = std::find(old.rbegin(), old.rend(), callback);
    if (last == old.rend())
        return;
    // The entry stays even when its chain runs empty; the next post of the id drops it.
    if (old.size() == 1) {
        entry->second.reset();
        return;
    }
    auto shorter = std::make_shared<std::vector<Callback>>(old);
    // Turns the reverse match into a forward index: in A, B, A the last A is 3 steps from rend,
    // and 3 - 1 gives index 2.
    shorter->erase(shorter->begin() + (std::distance(last, old.rend()) - 1));
    entry->second = std::move(shorter);
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
    _typed.clear();
}

void EventDispatcherExtension::RegisterListener(const engine::Component*, EventID eventID,
                                                EventDispatcher::Callback callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EventID eventID, const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const engine::Component* component, EventID eventID) {
    PostEvent(component, eventID, std::any());
}

void EventDispatcherExtension::RemoveListener(const engine::Component*, EventID eventID,
                                              const EventDispatcher::Callback& callback) {
    EventDispatcher::Instance()->RemoveListener(eventID, callback);
}
