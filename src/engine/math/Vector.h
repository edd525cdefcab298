/*
 * Small value types for 2D and 3D vectors, an integer pair and an axis-aligned rectangle. The two
 * float vectors convert into each other without a cast, so positions can pass between 2D and 3D
 * code. Equality compares components exactly, with no tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared distance.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // The result has length 1, or is zero when the vector is too short to give a dependable
    // direction: (3, 4) gives (0.6, 0.8), and the zero vector stays zero instead of dividing by 0.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped here, unlike in Mathf::Lerp, so values outside 0..1 run past the ends.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself ends the motion exactly, without overshoot. The m == 0 test
        // matters when maxDelta is negative, where d / m would divide by zero. From (0, 0) to (3,
        // 4) by 1 the result is (0.6, 0.8).
        return (m <= maxDelta || m == 0) ? target : current + d / m * maxDelta;
    }
    // Signed angle in degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross and dot products both carry the product of the two lengths, which cancels in
        // atan2, so the inputs need not be normalized. From (1, 0) to (0, 1) this is atan2(1, 0),
        // or 90 degrees; the factor turns radians into degrees.
        return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * 57.29578f;
    }
    // Drops the turning direction, leaving 0 to 180.
    static float Angle(Vector2 from, Vector2 to) { return std::fabs(SignedAngle(from, to)); }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use as a 3D position: the point lands on the plane z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Drops z silently. Passing two Vector3 values to Vector2::Distance therefore measures in the
    // xy plane only, while Vector3::Distance includes z.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Same length threshold as in Vector2, measured over all three components.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Steps along the straight line in 3D, so a difference in z uses up part of maxDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        return (m <= maxDelta || m == 0) ? target : current + d / m * maxDelta;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Held as a corner and a size. x and y are the minimum corner only while width and height are not
// negative; with a negative width xMax lies below xMin and Contains finds no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two neighbouring
    // rectangles is in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: for spans 0..1
    // and 1..2 the test 1 < 1 fails.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
