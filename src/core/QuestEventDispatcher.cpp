/*
 * Awake claims the shared slot, and onStart runs only for the dispatcher whose claim succeeds;
 * OnDestroy gives the slot back.
 */
#include "core/QuestEventDispatcher.h"

QuestEventDispatcher* QuestEventDispatcher::Instance() {
    return Summon<QuestEventDispatcher>(instance, "Singleton - QuestEventDispatcher");
}

bool QuestEventDispatcher::HasInstance() {
    return static_cast<bool>(instance);
}

void QuestEventDispatcher::Awake() {
    if (Claim(instance) && onStart)
        onStart(*this);
}

void QuestEventDispatcher::OnDestroy() {
    Release(instance);
}
