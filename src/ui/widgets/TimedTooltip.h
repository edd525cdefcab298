#pragma once

#include "engine/math/Vector.h"

#include <string>

class Tooltip;

// The home screens' lock and reward tooltips: shown at a point with z 0, hidden when their own box is
// released, on NOTI_HIDE_TOOL_TIP and after a few seconds.
class TimedTooltip {
public:
    static constexpr float kSeconds = 2;
    // The text is set only when given.
    static void Show(Tooltip* tooltip, engine::Vector3 position, const std::string* text);
};
