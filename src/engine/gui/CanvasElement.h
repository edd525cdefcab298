#pragma once

#include <cstdint>

namespace engine {

// What a canvas makes of a component when it walks its tree (Component::canvasRole): the UI classes
// set theirs when made, and rect transforms say that an object is part of a UI tree.
enum class CanvasRole : uint8_t { None, Graphic, Group, Mask, Layout, Canvas, Rect };

constexpr uint8_t RoleByte(CanvasRole role) {
    return static_cast<uint8_t>(role);
}

} // namespace engine
