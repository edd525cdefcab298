#pragma once

#include "engine/math/Vector.h"

#include <vector>

// Points of linear, quadratic and cubic Bézier curves, and whole curves sampled one point per 0.02 s
// of their travel time (a caller that sets one point per physics step covers the curve in that time).
// A sampled curve leaves out its start point and ends exactly on its end point; a time under one step
// gives no point.
class Curve {
public:
    static engine::Vector3 CalculateLinearBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1);
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                         engine::Vector3 p2);
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2, engine::Vector3 p3);

    static std::vector<engine::Vector3> GetLinearBezierCurve(float totalTime, engine::Vector3 p0,
                                                             engine::Vector3 p1);
    static std::vector<engine::Vector3> GetQuadraticBezierCurve(float totalTime, engine::Vector3 p0,
                                                                engine::Vector3 p1, engine::Vector3 p2);
    static std::vector<engine::Vector3> GetCubicBezierCurve(float totalTime, engine::Vector3 p0,
                                                            engine::Vector3 p1, engine::Vector3 p2,
                                                            engine::Vector3 p3);
    // The quadratic curve into a list the caller keeps, so that a steady frame allocates nothing.
    static void GetQuadraticBezierCurve(float totalTime, engine::Vector3 p0, engine::Vector3 p1,
                                        engine::Vector3 p2, std::vector<engine::Vector3>& points);

    static constexpr float kSampleStep = 0.02f;

    // A list with room for every point of a curve of up to longestTime seconds, made when its owner is
    // built, so that no curve written into it later grows it in the middle of play.
    static std::vector<engine::Vector3> ListFor(float longestTime);
    // The longest a curve between two points of the field takes at that speed (units per second).
    static float FieldCrossingTime(float unitsPerSecond);

    // How many points a curve of that travel time has.
    static int PointCount(float totalTime);
};
