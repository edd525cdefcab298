/*
 * Steers an object by a routine that takes one step per physics tick: turn the heading, move along
 * it, then perhaps speed up. The routine and its helpers share target, moveDirection, speed and
 * the sine and cosine pairs, so CalculteSinCos has to run before the first Step. When the target
 * is lost or stopSeeking is set, the routine starts a successor with the current heading and speed
 * and ends itself, which keeps a single seek in charge.
 */
#include "arena/Seeking.h"

#include "arena/DummyTarget.h"
#include "arena/MatchFace.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <cmath>

using engine::Vector2;

void Seeking::Awake() {
    myTransform = transform();
}

void Seeking::TargetSeeking(engine::Transform* newTarget, float rotateSpeed, float movingSpeed,
                            engine::Vector3 initDirection, bool lookAtTarget, float acceleration,
                            float maxSpeed) {
    StartRoutine(
        TargetSeek(newTarget, rotateSpeed, movingSpeed, lookAtTarget, initDirection, acceleration, maxSpeed));
}

void Seeking::TargetSeeking(engine::Transform* newTarget, float rotateSpeed, float movingSpeed,
                            bool lookAtTarget) {
    // The empty direction makes TargetSeek aim the first heading straight at the target.
    TargetSeeking(newTarget, rotateSpeed, movingSpeed, {}, lookAtTarget);
}

void Seeking::Cancel() {
    // Both flags are reset along with the routines, so a pooled object starts its next flight with
    // no stop request left over.
    isSeeking = false;
    stopSeeking = false;
    StopAllRoutines();
}

void Seeking::ChangeTarget(engine::Transform* newTarget) {
    // Step reads target afresh every tick, so a running seek turns towards the new one without a
    // restart.
    target = newTarget;
}

engine::Routine Seeking::MoveOut(float rotateSpeed, float movingSpeed, engine::Vector3 initDirection,
                                 bool lookAtTarget) {
    // For one second it flies straight on with the heading and speed already set, moving per
    // rendered frame; the movingSpeed argument counts only from the seek that follows.
    float elapsed = 0;
    while (elapsed < 1) {
        const Vector2 p =
            Vector2(myTransform->position()) + moveDirection * (speed * engine::Time::deltaTime());
        myTransform->setPosition({p.x, p.y, 0});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    DummyTarget* dummy = DummyTarget::Instance();
    TargetSeeking(dummy ? dummy->myTransform() : nullptr, rotateSpeed, movingSpeed, initDirection,
                  lookAtTarget);
}

void Seeking::CalculteSinCos(float rotateSpeed) {
    // A rate of 360 degrees per second with a 0.02 s step gives 7.2 degrees per step. The opposite
    // turn has the same cosine and the negated sine, hence the Minus pair.
    rotSpeed = engine::Time::fixedDeltaTime() * rotateSpeed;
    const float radians = Static::DegreeToRadian(rotSpeed);
    cos = cosMinus = std::cos(radians);
    sin = std::sin(radians);
    sinMinus = -sin;
}

engine::Routine Seeking::TargetSeek(engine::Ref<engine::Transform> newTarget, float rotateSpeed,
                                    float movingSpeed, bool lookAtTarget, engine::Vector3 initDirection,
                                    float acceleration, float maxSpeed) {
    target = newTarget;
    isSeeking = true;
    stopSeeking = false;
    // A given direction wins over aiming at the target; with neither, the heading of the previous
    // flight stays.
    if (initDirection.x != 0 || initDirection.y != 0)
        moveDirection = Vector2(initDirection).normalized();
    else if (target)
        moveDirection = (Vector2(target->position()) - Vector2(myTransform->position())).normalized();
    CalculteSinCos(rotateSpeed);
    speed = movingSpeed;
    Step(lookAtTarget);
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        if (!isSeeking)
            co_return;
        // A destroyed target counts as an inactive one: the missile turns to another instead of
        // stopping in mid-air.
        const bool lost = !target || !target->gameObject()->activeInHierarchy();
        if (lost || stopSeeking) {
            DummyTarget* dummy = DummyTarget::Instance();
            engine::Transform* fallback = dummy ? dummy->myTransform() : nullptr;
            MatchFace* match = MatchFace::Current();
            engine::Transform* nearest = match ? match->EnemyNearestToObject(myTransform) : nullptr;
            const engine::Vector3 heading{moveDirection.x, moveDirection.y, 0};
            // A lost target is replaced by the nearest enemy, while stopSeeking goes to the dummy
            // even if enemies are near. With no replacement at all the successor flies straight
            // and looks again on the next tick. The zeros end acceleration, so the speed reached
            // so far is kept.
            if (lost)
                StartRoutine(TargetSeek(nearest ? nearest : fallback, rotateSpeed, speed, lookAtTarget,
                                        heading, 0, 0));
            else
                StartRoutine(TargetSeek(fallback, rotateSpeed, speed, lookAtTarget, heading, 0, 0));
            co_return;
        }
        Step(lookAtTarget);
        // A maxSpeed of 0 turns acceleration off altogether.
        if (maxSpeed > 0 && speed < maxSpeed)
            speed += engine::Time::fixedDeltaTime() * acceleration;
    }
}

void Seeking::Step(bool lookAtTarget) {
    if (target)
        moveDirection = NewHeading();
    const Vector2 position = myTransform->position();
    const Vector2 p = position + moveDirection * (speed * engine::Time::fixedDeltaTime());
    if (lookAtTarget) {
        // The angle is measured from the x axis, so a step straight up gives 90 degrees.
        const Vector2 d = p - position;
        myTransform->setRotationZ(Static::RadianToDegree(std::atan2(d.y, d.x)));
    }
    myTransform->setPosition({p.x, p.y, 0});
}

Vector2 Seeking::NewHeading() const {
    Vector2 v = Vector2(target->position()) - Vector2(myTransform->position());
    // Within a unit of the target the heading holds.
    if (Vector2::Dot(v, v) <= 1)
        return moveDirection;
    v = v.normalized();
    // Nearly aligned, it takes the exact direction; a full turn step could overshoot and make the
    // object wobble around the line.
    if (Vector2::Angle(moveDirection, v) < 1)
        return v;
    // The sign of the cross product picks the side: heading (1, 0) with the target towards (0, -1)
    // gives 1, so clockwise. A target directly behind gives 0 and turns it counter-clockwise.
    const bool clockwise = -moveDirection.x * v.y + moveDirection.y * v.x > 0;
    const float c = clockwise ? cosMinus : cos;
    const float s = clockwise ? sinMinus : sin;
    const Vector2 turned{moveDirection.x * c - moveDirection.y * s,
                         moveDirection.x * s + moveDirection.y * c};
    // Normalizing each time keeps rounding errors from building up in the heading's length, which
    // would alter the speed.
    return turned.normalized();
}
