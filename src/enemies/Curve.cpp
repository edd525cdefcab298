/*
 * Evaluates Bézier curves from their polynomial weights and samples them at even steps of the
 * parameter, not of distance. PointCount alone decides how many points a travel time gives; the
 * sampler and ListFor both use it, so reserved room and filled length agree.
 */
#include "enemies/Curve.h"

#include "core/Static.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {
// Runs i from 1 to n, so the last t is exactly 1 and the callers can return the end point itself,
// free of rounding. A time of 0.05 s gives two points, at t = 0.5 and t = 1. Clearing first lets a
// kept list be refilled.
template <typename PointAt> void Sample(float totalTime, std::vector<Vector3>& points, PointAt pointAt) {
    points.clear();
    const int n = Curve::PointCount(totalTime);
    for (int i = 1; i <= n; ++i)
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(n)));
}
} // namespace

// Truncates towards zero, so a part step adds no point. A negative time can give a negative count,
// which the sampling loop skips and ListFor raises to 0 before the unsigned cast.
int Curve::PointCount(float totalTime) {
    return static_cast<int>(totalTime / kSampleStep);
}

std::vector<Vector3> Curve::ListFor(float longestTime) {
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(std::max(0, PointCount(longestTime))));
    return points;
}

// For a field centred on the origin, half extents of 3 and 4 give a diagonal of 10, or 2 s at
// speed 5. A speed of 0 or less gives 0 instead of a division.
float Curve::FieldCrossingTime(float unitsPerSecond) {
    const float diagonal = 2 * std::hypot(Static::MaxX(), Static::MaxY());
    return unitsPerSecond > 0 ? diagonal / unitsPerSecond : 0;
}

Vector3 Curve::CalculateLinearBezierPoint(float t, Vector3 p0, Vector3 p1) {
    return p0 * (1 - t) + p1 * t;
}

Vector3 Curve::CalculateQuadraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 Curve::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<Vector3> Curve::GetLinearBezierCurve(float totalTime, Vector3 p0, Vector3 p1) {
    std::vector<Vector3> points;
    Sample(totalTime, points, [&](float t) { return t >= 1 ? p1 : CalculateLinearBezierPoint(t, p0, p1); });
    return points;
}

std::vector<Vector3> Curve::GetQuadraticBezierCurve(float totalTime, Vector3 p0, Vector3 p1, Vector3 p2) {
    std::vector<Vector3> points;
    GetQuadraticBezierCurve(totalTime, p0, p1, p2, points);
    return points;
}

void Curve::GetQuadraticBezierCurve(float totalTime, Vector3 p0, Vector3 p1, Vector3 p2,
                                    std::vector<Vector3>& points) {
    Sample(totalTime, points,
           [&](float t) { return t >= 1 ? p2 : CalculateQuadraticBezierPoint(t, p0, p1, p2); });
}

std::vector<Vector3> Curve::GetCubicBezierCurve(float totalTime, Vector3 p0, Vector3 p1, Vector3 p2,
                                                Vector3 p3) {
    std::vector<Vector3> points;
    Sample(totalTime, points,
           [&](float t) { return t >= 1 ? p3 : CalculateCubicBezierPoint(t, p0, p1, p2, p3); });
    return points;
}
