#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The homing mover: each physics step it turns towards its target by a bounded angle and moves on;
// a lost target is replaced by the nearest on-screen enemy, or the dummy target.
class Seeking : public engine::Component {
public:
    void Awake() override;

    void TargetSeeking(engine::Transform* target, float rotateSpeed, float movingSpeed,
                       engine::Vector3 initDirection, bool lookAtTarget, float acceleration = 0,
                       float maxSpeed = 0);
    void TargetSeeking(engine::Transform* target, float rotateSpeed, float movingSpeed, bool lookAtTarget);
    void Cancel();
    void ChangeTarget(engine::Transform* newTarget);
    // The turn per physics step for a turn rate in degrees per second; a missile whose rate changes
    // in flight calls it again.
    void CalculteSinCos(float rotateSpeed);
    engine::Routine MoveOut(float rotateSpeed, float movingSpeed, engine::Vector3 initDirection,
                            bool lookAtTarget);

    engine::Transform* myTransform = nullptr;
    bool isSeeking = false;
    bool stopSeeking = false;
    engine::Vector2 moveDirection;
    float speed = 0;
    float rotSpeed = 0;
    float cos = 1, sin = 0, cosMinus = 1, sinMinus = 0;
    engine::Ref<engine::Transform> target;

private:
    engine::Routine TargetSeek(engine::Ref<engine::Transform> newTarget, float rotateSpeed, float movingSpeed,
                               bool lookAtTarget, engine::Vector3 initDirection, float acceleration,
                               float maxSpeed);
    void Step(bool lookAtTarget);
    engine::Vector2 NewHeading() const;
};
