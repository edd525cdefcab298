#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

// Angles, directions and turns in the plane of play. Static answers these under its own name.
struct PlaneGeometry {
    // Angles and directions, in degrees unless said; positive is counter-clockwise.
    static float DegreeToRadian(float degree) { return degree * 3.1415927f / 180; }
    static float RadianToDegree(float radian) { return radian * 180 / 3.1415927f; }
    static engine::Vector2 VectorByRotateAngle(float angle, engine::Vector2 v);
    // Positive when B lies clockwise of A, negative when counter-clockwise, 0 when parallel.
    static float AngleDir(engine::Vector2 A, engine::Vector2 B) { return A.y * B.x - A.x * B.y; }
    static engine::Vector3 GetPointFromPoint(float distance, engine::Vector3 direction,
                                             engine::Vector3 fromPoint);
    static float DurationFromSpeed(engine::Vector2 a, engine::Vector2 b, float speed);
    // The z angle in degrees that turns the +x axis from `from` towards `to`.
    static float LookAtAngle(engine::Vector2 from, engine::Vector2 to);
    // The z angle in degrees that turns a body facing down the screen from `from` towards `to`: the
    // angle between that direction and straight down, positive when `to` lies to the right.
    static float FaceDownAngle(engine::Vector2 from, engine::Vector2 to);
    // A point at range from obj, in a random whole-degree direction within maxAngle around up.
    static engine::Vector3 RandomPointFromObject(const engine::Transform* obj, float range, int maxAngle);
    // (0, 0, the angle of target - position); plusAngle is not applied.
    static engine::Vector3 GetLookAtEulerAngle(const engine::Transform* trans, engine::Vector3 target,
                                               int plusAngle);
    // A homing turn of at most rotateSpeed per fixed step towards target; straight on within 5 degrees.
    static engine::Vector2 CalculateNewDirection(engine::Vector2 moveDirection, float rotateSpeed,
                                                 const engine::Transform* target,
                                                 const engine::Transform* me);
    // World position zero, local rotation none, local scale one.
    static void ResetTransform(engine::Transform* trans);
    // Turn trans about z: its +x axis (LookAtDirection2D), -y axis (Plus90) or +y axis (Minus90 and
    // LookAtTarget) towards the target, in world space; LocalLookAtTarget works in local space.
    static void LookAtDirection2D(engine::Transform* trans, engine::Vector3 target);
    static void LookAtDirection2DPlus90(engine::Transform* trans, engine::Vector3 target);
    static void LookAtDirection2DMinus90(engine::Transform* trans, engine::Vector3 target);
    static void LookAtTarget(engine::Transform* trans, engine::Vector3 target);
    static void LocalLookAtTarget(engine::Transform* trans, engine::Vector3 target, float plusAngle);
};
