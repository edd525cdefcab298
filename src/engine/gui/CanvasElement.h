#pragma once

namespace engine {

// What a canvas looks for on every object of its tree when it rebuilds. One cast to this instead of
// one per kind keeps the rebuild of a busy screen cheap.
class CanvasElement {
public:
    enum class Role { Graphic, Group, Mask, Layout, Canvas };
    virtual ~CanvasElement() = default;
    virtual Role canvasRole() const = 0;
};

} // namespace engine
