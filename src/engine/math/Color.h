/*
 * A plain value of four float channels, opaque white by default, whose operations return a new
 * colour and leave their operands alone. No operation clamps a channel, so a result can leave
 * 0..1.
 */
#pragma once

#include <cstdint>

namespace engine {

// Colour channels in 0..1, as the game's data write them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // 255 maps to exactly 1 and 128 to about 0.502.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // t is not clamped: with a channel going from 0 to 1, t = 1.5 gives 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is multiplied too, so tinting by white changes nothing.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace engine
