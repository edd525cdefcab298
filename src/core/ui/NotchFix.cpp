/*
 * Lowers the top edge once, on Awake, by writing only the y of offsetMax; x keeps its value.
 */
#include "core/ui/NotchFix.h"

#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"

using namespace engine;

float NotchFix::TopOffsetFor(int width, int height) {
    if (width <= 0 || static_cast<float>(height) / static_cast<float>(width) <= kTallestPlainRatio)
        return 0;
    // Pixels divided by the width's scale against 720 give reference units: 1080x2400 drops 74.4
    // pixels, so the result is -49.6.
    return -(static_cast<float>(height) * 0.062f * 0.5f) / (static_cast<float>(width) / 720.f);
}

void NotchFix::Awake() {
    Vector2Int screen = Device::ScreenSize();
    float top = TopOffsetFor(screen.x, screen.y);
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (top == 0 || !rect)
        return;
    Vector2 offsetMax = rect->offsetMax();
    rect->setOffsetMax({offsetMax.x, top});
}
