#pragma once

#include "core/EventDispatcher.h"

// The quest system's own bus: the same kind of bus with its own instance and its own listeners, so
// facts posted for the quests never reach the main bus's listeners, nor the reverse.
class QuestEventDispatcher : public EventDispatcher {
public:
    // The quest bus of the current scene, made on the object "Singleton - QuestEventDispatcher".
    static QuestEventDispatcher* Instance();
    static bool HasInstance();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EventDispatcher> instance;
};
