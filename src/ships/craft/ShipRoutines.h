#pragma once

#include "engine/loop/Routine.h"

#include <vector>

namespace engine {
class Component;
}

// The weapon routines a ship type has started (volleys, charges, shield cycles), so that a stop can
// end them without ending the entry, which the ship type also hosts.
class ShipRoutines {
public:
    void Track(engine::RoutineHandle handle);
    void StopAll(engine::Component& host);

private:
    std::vector<engine::RoutineHandle> handles_;
};
