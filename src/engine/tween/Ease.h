#pragma once

namespace engine {

// Robert Penner's easing curves plus the flash family. The numbers are the ones the content tables
// store, so they must not be reordered.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The ease a tween gets when none is set (and what Unset means): the one place to change it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the Back eases; amplitude and period of the Elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.3f;
// Number of half-blinks of the flash eases; odd so that they end at 1.
inline constexpr int kFlashCount = 3;

// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

} // namespace engine
