#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// A host that lives for the whole process, on which code that is not a scene component runs step
// routines. Stop them with the inherited StopRoutine and StopAllRoutines.
class CoroutineExecutor : public engine::Component {
public:
    // Made on first use on its own object "CoroutineExecutor", kept across scene changes.
    static CoroutineExecutor* Instance();

    engine::RoutineHandle ExecuteCoroutine(engine::Routine routine) {
        return StartRoutine(std::move(routine));
    }

private:
    static inline engine::Ref<CoroutineExecutor> instance;
};
