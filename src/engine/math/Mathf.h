/*
 * Stateless helpers for ranges, blending, stepping towards a target, angles in degrees and
 * rounding. The angle steps build on WrapAngle, and PingPong builds on Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// The smallest normal float, not the spacing of floats near 1: adding it to 1 gives 1.
inline constexpr float Epsilon = 1.17549435e-38f;

// lo must not be above hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
// a + b held at the ends of int's range instead of overflowing: counts read from a player's file can
// stand anywhere in that range.
inline int SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow: 2147483647 + 1 comes back as
    // 2147483647.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. Reversed ends work: a = 10, b = 0, v = 4
    // gives 0.6.
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle(float degrees) {
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough: 270 becomes -90 and -190 becomes 170.
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f)
        a -= 360.f;
    if (a <= -180.f)
        a += 360.f;
    return a;
}
inline float DeltaAngle(float current, float target) {
    return WrapAngle(target - current);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Goes the short way round and does not wrap the result: from 350 towards 10 by 5 gives 355.
    if (std::fabs(delta) <= maxDelta)
        return target;
    return current + (delta > 0 ? maxDelta : -maxDelta);
}
inline float Repeat(float t, float length) {
    // floor, unlike truncation, brings negative t into range: t = -1 with length 3 gives 2.
    return t - std::floor(t / length) * length;
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With t = 5 and length 3, Repeat leaves 5 and the result is 3 - 2 = 1.
    return length - std::fabs(t - length);
}
inline int RoundToInt(float v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

} // namespace engine::Mathf
