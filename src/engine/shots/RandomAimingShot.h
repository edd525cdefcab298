#pragma once

#include "engine/shots/RandomSpreadShot.h"

namespace engine {

// A random spread around the direction to the target.
class RandomAimingShot : public RandomSpreadShot {
public:
    RandomAimingShot() { aiming = true; }
};

} // namespace engine
