/*
 * Works out angles, directions and rotations in the x/y plane. LookAtAngle is the base of the
 * turning helpers: each takes the angle from a position to its target and adds an offset for the
 * side of the sprite that should point there. Depth plays no part in these angles, since positions
 * are reduced to two dimensions first.
 */
#include "core/helpers/PlaneGeometry.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"

#include <cmath>

// The standard 2D rotation, which keeps the vector's length: 90 degrees takes (1, 0) to (0, 1),
// and a negative angle turns clockwise.
engine::Vector2 PlaneGeometry::VectorByRotateAngle(float angle, engine::Vector2 v) {
    float radian = DegreeToRadian(angle);
    float c = std::cos(radian);
    float s = std::sin(radian);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

engine::Vector3 PlaneGeometry::GetPointFromPoint(float distance, engine::Vector3 direction,
                                                 engine::Vector3 fromPoint) {
    // Normalising makes distance alone decide how far the point lies, whatever the length of
    // direction.
    return fromPoint + direction.normalized() * distance;
}

// Speed is in world units per unit of time and must not be zero, as it is the divisor.
float PlaneGeometry::DurationFromSpeed(engine::Vector2 a, engine::Vector2 b, float speed) {
    return engine::Vector2::Distance(a, b) / speed;
}

float PlaneGeometry::LookAtAngle(engine::Vector2 from, engine::Vector2 to) {
    engine::Vector2 d = to - from;
    // atan2 keeps the quadrant, giving -180 to 180 degrees; a target straight above gives 90.
    return std::atan2(d.y, d.x) * 57.29578f;
}

float PlaneGeometry::FaceDownAngle(engine::Vector2 from, engine::Vector2 to) {
    // Vector2::Angle has no sign, so the side is taken from x. A target level and to the right
    // gives 90, one level and to the left gives -90.
    const float angle = engine::Vector2::Angle((to - from).normalized(), {0, -1});
    return from.x < to.x ? angle : -angle;
}

engine::Vector3 PlaneGeometry::RandomPointFromObject(const engine::Transform* obj, float range,
                                                     int maxAngle) {
    // Starts at the clockwise edge of the arc, then turns back counter-clockwise by a random whole
    // angle. The range excludes its maximum, so with maxAngle 90 the start is -45 and the result
    // lies from -45 to 44 degrees around up.
    engine::Vector2 direction =
        VectorByRotateAngle(static_cast<float>(-(maxAngle / 2)), engine::Vector2::up());
    direction =
        VectorByRotateAngle(static_cast<float>(engine::Random::Range(0, maxAngle)), direction).normalized();
    return obj->position() + engine::Vector3(direction) * range;
}

engine::Vector3 PlaneGeometry::GetLookAtEulerAngle(const engine::Transform* trans, engine::Vector3 target,
                                                   int) {
    return {0, 0, LookAtAngle(trans->position(), target)};
}

engine::Vector2 PlaneGeometry::CalculateNewDirection(engine::Vector2 moveDirection, float rotateSpeed,
                                                     const engine::Transform* target,
                                                     const engine::Transform* me) {
    engine::Vector3 targetPosition = target->position();
    engine::Vector3 myPosition = me->position();
    float angle = engine::Vector2::Angle(moveDirection, engine::Vector2(targetPosition - myPosition));
    if (angle <= 5)
        return moveDirection;
    float sign = targetPosition.x < myPosition.x ? -1.0f : 1.0f;
    float step = angle > rotateSpeed ? angle : rotateSpeed;
    return VectorByRotateAngle(sign * step * engine::Time::fixedDeltaTime(), moveDirection);
}

void PlaneGeometry::ResetTransform(engine::Transform* trans) {
    trans->setPosition(engine::Vector3::zero());
    trans->setLocalRotationZ(0);
    trans->setLocalScale(engine::Vector3::one());
}

void PlaneGeometry::LookAtDirection2D(engine::Transform* trans, engine::Vector3 target) {
    trans->setRotationZ(LookAtAngle(trans->position(), target));
}

void PlaneGeometry::LookAtDirection2DPlus90(engine::Transform* trans, engine::Vector3 target) {
    // At rotation r the -y axis points at r - 90, hence the added 90: a target to the right has
    // angle 0 and needs rotation 90.
    trans->setRotationZ(LookAtAngle(trans->position(), target) + 90);
}

void PlaneGeometry::LookAtDirection2DMinus90(engine::Transform* trans, engine::Vector3 target) {
    trans->setRotationZ(LookAtAngle(trans->position(), target) - 90);
}

void PlaneGeometry::LookAtTarget(engine::Transform* trans, engine::Vector3 target) {
    LookAtDirection2DMinus90(trans, target);
}

void PlaneGeometry::LocalLookAtTarget(engine::Transform* trans, engine::Vector3 target, float plusAngle) {
    // Target is compared with localPosition, so it must be given in the parent's space. With
    // plusAngle 0 the +y axis faces it; a positive plusAngle turns further counter-clockwise.
    trans->setLocalRotationZ(LookAtAngle(trans->localPosition(), target) - 90 + plusAngle);
}
