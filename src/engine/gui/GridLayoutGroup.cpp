/*
 * Lays children out in equal cells. Arrange settles the column count first, derives the rows from
 * it, then aligns the whole block inside the padding. It returns the size needed in any case, and
 * moves children only when apply is true.
 */
#include "engine/gui/GridLayoutGroup.h"

#include "engine/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t GridLayoutGroup::SettingsHash() const {
    uint64_t h = Mix(0, cellSize.x);
    h = Mix(h, cellSize.y);
    h = Mix(h, spacing.x);
    h = Mix(h, spacing.y);
    h = Mix(h, static_cast<float>(startAxis));
    h = Mix(h, static_cast<float>(constraint));
    return Mix(h, static_cast<float>(constraintCount));
}

Vector2 GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Rect area, bool apply) {
    int n = static_cast<int>(children.size());
    int count = std::max(1, constraintCount);
    float innerWidth = area.width - padding.left - padding.right;
    int columns = 1;
    // Fixed rows divide rounding up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns. Flexible
    // adds one spacing to the width because the last column has no gap after it: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down.
    if (constraint == Constraint::FixedColumnCount)
        columns = count;
    else if (constraint == Constraint::FixedRowCount)
        columns = std::max(1, (n + count - 1) / count);
    else
        columns = std::max(
            1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    // Columns left empty would count as used width and throw the alignment off.
    if (constraint != Constraint::FixedColumnCount)
        columns = std::min(columns, std::max(1, n));
    int rows = std::max(1, (n + columns - 1) / columns);
    // The set row count holds even when the children fill fewer rows.
    if (constraint == Constraint::FixedRowCount)
        rows = count;
    float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vector2 need{usedW + padding.left + padding.right, usedH + padding.top + padding.bottom};
    if (!apply)
        return need;
    float x0 = padding.left + Align(column(), innerWidth, usedW);
    float y0 = padding.top + Align(row(), area.height - padding.top - padding.bottom, usedH);
    for (int i = 0; i < n; ++i) {
        int c = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int r = startAxis == Axis::Horizontal ? i / columns : i % rows;
        Place(children[static_cast<size_t>(i)], area, x0 + c * (cellSize.x + spacing.x),
              y0 + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
    return need;
}

} // namespace engine
