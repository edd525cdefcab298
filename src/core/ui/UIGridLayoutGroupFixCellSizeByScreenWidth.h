#pragma once

#include "engine/object/Component.h"

// Widens a grid's cells to the screen width in reference units, in whole units as the layout
// was tuned.
class UIGridLayoutGroupFixCellSizeByScreenWidth : public engine::Component {
public:
    int width = 720; // not used
    int height = 1280;
    int numberGrid = 3;
    int widthGrid = 190;

    // The screen width in reference units (whole units).
    static int ReferenceWidth(int screenWidth, int screenHeight, int referenceHeight);
    static int CellWidthFor(int screenWidth, int screenHeight, int referenceHeight, int numberGrid,
                            int widthGrid);
    void Start() override;
};
