/*
 * Maps linear progress to eased progress without keeping any state: EaseValue clamps t, replaces
 * Unset by the default and evaluates the chosen curve, with helpers for bounce, elastic and flash.
 * Outside the flash family, an Out curve is its In curve mirrored as 1 - f(1 - t), and an InOut
 * curve joins two halves at t = 0.5. Back and Elastic curves can leave the range 0 to 1 on the
 * way.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = Mathf::PI / 2;

// Four parabolas of equal steepness that meet at 1. Since n equals d * d, the first reaches 1 at t
// = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 in between.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned directly because at t = 0 the formula can leave a small remainder,
    // scaled by 2^-10.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    // asin needs an argument of at most 1, so an amplitude below 1 counts as 1.
    float a = std::max(amplitude, 1.f);
    // This phase shift makes the curve arrive at 1: at the end the sine is -1/a, which cancels the
    // amplitude.
    float s = period / (2 * Mathf::PI) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * Mathf::PI) / period));
}

// A triangle wave of kFlashCount half-blinks: 0 -> 1 -> 0 -> 1 for three.
float Blink(float t) {
    float x = t * kFlashCount;
    // At t = 1, x is 3; capping the step at 2 leaves f = 1, so the wave ends at 1. At t = 0.5, x
    // is 1.5, the step is 1 and the result 0.5.
    int step = std::min(static_cast<int>(x), kFlashCount - 1);
    float f = x - static_cast<float>(step);
    return step % 2 == 0 ? f : 1 - f;
}
} // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // Outside this range the Circ curves would take the root of a negative number.
    t = Mathf::Clamp01(t);
    switch (ease == Ease::Unset ? kDefaultEase : ease) {
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Mathf::PI * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8 * t * t * t * t;
        float u = t - 1;
        return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1;
        return 1 + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f)
            return 16 * t * t * t * t * t;
        float u = t - 1;
        return 1 + 16 * u * u * u * u * u;
    }
    case Ease::InExpo:
        // The power alone would give 2^-10 at t = 0, not 0.
        return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
        return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                        : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    // The overshoot argument serves as the amplitude for the Elastic curves.
    case Ease::InElastic:
        return InElastic(t, overshoot, period);
    case Ease::OutElastic:
        return 1 - InElastic(1 - t, overshoot, period);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * InElastic(2 * t, overshoot, period * 1.5f)
                        : 1 - 0.5f * InElastic(2 - 2 * t, overshoot, period * 1.5f);
    case Ease::InBack:
        return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, so the larger s keeps the dip about 0.1 deep at the default
        // overshoot, as in InBack.
        float s = overshoot * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return 0.5f * (u * u * ((s + 1) * u - s));
        }
        float u = 2 * t - 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::Flash:
        return Blink(t);
    case Ease::InFlash:
        // Easing t first makes the blinks uneven: at t = 0.5 Blink gets 0.25, so x is 0.75 and the
        // first rise is still going on.
        return Blink(t * t);
    case Ease::OutFlash:
        return Blink(t * (2 - t));
    case Ease::InOutFlash:
        return Blink(t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t);
    }
    // A number that matches no enumerator ends up here and runs linearly.
    return t;
}

} // namespace engine
