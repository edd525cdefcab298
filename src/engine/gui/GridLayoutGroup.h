#pragma once

#include "engine/gui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filling rows (or columns) in sibling order. The number of columns
// follows from the width unless a fixed column or row count is set.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

protected:
    Vector2 Arrange(const std::vector<RectTransform*>& children, Rect area, bool apply) override;
    uint64_t SettingsHash() const override;
};

} // namespace engine
