/*
 * Keeps a number inside a range and stretches a rectangle's anchors to show it. Each change of
 * value goes through Set, which clamps, stores and redraws before it tells the listeners, so a
 * listener already reads the new value. LateUpdate redraws too, which picks up changes made
 * straight to the public fields.
 */
#include "engine/gui/Slider.h"

#include "engine/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::setValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN would slip through clamp, since its comparisons are all false, so it becomes the
    // minimum.
    value = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    if (wholeNumbers)
        value = std::round(value);
    bool changed = value != value_;
    value_ = value;
    UpdateFill();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.get();
    if (!fill)
        return;
    float t = normalizedValue();
    switch (direction) {
    case Direction::LeftToRight:
        fill->setAnchors({0, 0}, {t, 1});
        break;
    case Direction::RightToLeft:
        fill->setAnchors({1 - t, 0}, {1, 1});
        break;
    case Direction::BottomToTop:
        fill->setAnchors({0, 0}, {1, t});
        break;
    case Direction::TopToBottom:
        fill->setAnchors({0, 1 - t}, {1, 1});
        break;
    }
}

void Slider::LateUpdate() {
    UpdateFill();
}

} // namespace engine
