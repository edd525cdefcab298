#pragma once

#include "engine/shots/LinearShot.h"

namespace engine {

// A line shot aimed at the target, turning to follow it bullet by bullet.
class LinearLockOnShot : public LinearShot {
public:
    LinearLockOnShot() { aiming = true; }
};

} // namespace engine
