#pragma once

#include "engine/gui/UIEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class RectTransform;

// Shows a value between a minimum and a maximum by stretching its fill rectangle (a bar that
// follows the value, as loading and experience bars do).
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); listeners hear of real changes only.
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    void UpdateFill();
    float min_ = 0, max_ = 1, value_ = 0;
};

} // namespace engine
