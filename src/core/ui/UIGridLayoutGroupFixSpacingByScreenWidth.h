#pragma once

#include "engine/object/Component.h"

// Spreads a fixed-column grid's columns evenly over the screen width in reference units.
class UIGridLayoutGroupFixSpacingByScreenWidth : public engine::Component {
public:
    int width = 720; // not used
    int height = 1280;

    static int SpacingFor(int screenWidth, int screenHeight, int referenceHeight, int columns, int cellWidth);
    void Start() override;
};
