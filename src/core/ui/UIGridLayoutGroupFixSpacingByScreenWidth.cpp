/*
 * Sets the grid's horizontal spacing once, at Start, by sharing the width its columns leave free
 * among the gaps between them and at both edges.
 */
#include "core/ui/UIGridLayoutGroupFixSpacingByScreenWidth.h"

#include "core/ui/UIGridLayoutGroupFixCellSizeByScreenWidth.h"

#include "engine/gui/GridLayoutGroup.h"
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"

using namespace engine;

int UIGridLayoutGroupFixSpacingByScreenWidth::SpacingFor(int screenWidth, int screenHeight,
                                                         int referenceHeight, int columns, int cellWidth) {
    int w =
        UIGridLayoutGroupFixCellSizeByScreenWidth::ReferenceWidth(screenWidth, screenHeight, referenceHeight);
    // Three columns of 190 in 720 give 150 / 4 = 37, the remainder dropped; three of 250 give -30
    // / 4 = -7, so the columns overlap.
    return (w - columns * cellWidth) / (columns + 1);
}

void UIGridLayoutGroupFixSpacingByScreenWidth::Start() {
    auto* grid = GetComponent<GridLayoutGroup>();
    if (!grid)
        return;
    Vector2Int s = Device::ScreenSize();
    grid->spacing.x = static_cast<float>(
        SpacingFor(s.x, s.y, height, grid->constraintCount, static_cast<int>(grid->cellSize.x)));
}
