/*
 * Sets the grid's cell width once, at Start, to the scaled screen width less one gap on either
 * side.
 */
#include "core/ui/UIGridLayoutGroupFixCellSizeByScreenWidth.h"

#include "engine/gui/GridLayoutGroup.h"
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"

using namespace engine;

int UIGridLayoutGroupFixCellSizeByScreenWidth::ReferenceWidth(int screenWidth, int screenHeight,
                                                              int referenceHeight) {
    // Multiplying before dividing keeps the integer result: 1080 / 1920 on its own would be 0.
    return screenHeight > 0 ? screenWidth * referenceHeight / screenHeight : 0;
}

int UIGridLayoutGroupFixCellSizeByScreenWidth::CellWidthFor(int screenWidth, int screenHeight,
                                                            int referenceHeight, int numberGrid,
                                                            int widthGrid) {
    // For a 1080x1920 screen, height 1280 and three cells of 190, w is 720, gap is (720 - 570) / 4
    // = 37 after truncation, and the result is 720 - 74 = 646.
    int w = ReferenceWidth(screenWidth, screenHeight, referenceHeight);
    int gap = (w - numberGrid * widthGrid) / (numberGrid + 1);
    return w - 2 * gap;
}

void UIGridLayoutGroupFixCellSizeByScreenWidth::Start() {
    auto* grid = GetComponent<GridLayoutGroup>();
    if (!grid)
        return;
    Vector2Int s = Device::ScreenSize();
    grid->cellSize.x = static_cast<float>(CellWidthFor(s.x, s.y, height, numberGrid, widthGrid));
}
