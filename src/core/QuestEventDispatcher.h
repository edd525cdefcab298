#pragma once

#include "core/EventDispatcher.h"

// The quest system's own bus: the same kind of bus with its own instance and its own listeners, so
// facts posted for the quests never reach the main bus's listeners, nor the reverse.
class QuestEventDispatcher : public EventDispatcher {
public:
    // The quest bus of the current scene, made on the object "Singleton - QuestEventDispatcher".
    static QuestEventDispatcher* Instance();
    static bool HasInstance();

    // Run when a dispatcher becomes the live one: the quest system registers its quests here. The quest
    // system lives above this floor, so it installs the step.
    static inline void (*onStart)(QuestEventDispatcher&) = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EventDispatcher> instance;
};
