/*
 * Projects the offset and the world origin to the screen and subtracts, so the origin's own screen
 * position drops out.
 */
#include "shell/widgets/ScreenOffset.h"

#include "engine/gui/Canvas.h"

using namespace engine;

Vector3 ScreenOffset::Of(Vector2 worldUnits) {
    Vector2 offset =
        Canvas::WorldToScreen({worldUnits.x, worldUnits.y, 0}) - Canvas::WorldToScreen({0, 0, 0});
    return {offset.x, offset.y, 0};
}
