#pragma once

#include "engine/math/Vector.h"

// UI objects have their world positions in screen pixels, while the layouts place tooltips a few
// world units (through the main camera) away from their buttons. This turns such an offset into
// screen pixels.
class ScreenOffset {
public:
    static engine::Vector3 Of(engine::Vector2 worldUnits);
};
