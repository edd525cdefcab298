/*
 * Remembers started routines so they can be stopped together, and drops finished ones at each
 * Track to keep the list short.
 */
#include "ships/craft/ShipRoutines.h"

#include "engine/object/Component.h"

void ShipRoutines::Track(engine::RoutineHandle handle) {
    std::erase_if(handles_, [](const engine::RoutineHandle& h) { return !h.running(); });
    handles_.push_back(handle);
}

void ShipRoutines::StopAll(engine::Component& host) {
    for (engine::RoutineHandle& handle : handles_)
        host.StopRoutine(handle);
    handles_.clear();
}
