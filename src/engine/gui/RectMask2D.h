#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/object/Component.h"

namespace engine {

// Clips everything below its object to the object's rectangle (scroll views' viewports). Presses
// outside the rectangle do not reach the clipped elements either.
class RectMask2D : public Component {
public:
    RectMask2D() { setCanvasRole(RoleByte(CanvasRole::Mask)); }
};

} // namespace engine
