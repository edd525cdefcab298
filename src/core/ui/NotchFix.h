#pragma once

#include "engine/object/Component.h"

// Very tall screens (taller than 37:18) have a notch: the top edge comes down by 3.1 % of the
// screen height, in reference units.
class NotchFix : public engine::Component {
public:
    static constexpr float kTallestPlainRatio = 2.0555556f;
    // The top offset this screen needs, 0 for screens without a notch.
    static float TopOffsetFor(int screenWidth, int screenHeight);
    void Awake() override;
};
