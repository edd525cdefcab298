#pragma once

#include "engine/shots/NWayShot.h"

namespace engine {

// Fans centred on the target, each aimed anew.
class NWayLockOnShot : public NWayShot {
public:
    NWayLockOnShot() { aiming = true; }
};

} // namespace engine
