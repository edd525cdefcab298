#include "engine/shots/BulletMover.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"

#include <cmath>

namespace engine {

void BulletMover::Begin(float angle, float speed, float acceleration) {
    angle_ = angle;
    speed_ = speed;
    acceleration_ = acceleration;
    float radians = angle * Mathf::Deg2Rad;
    direction_ = {-std::sin(radians), std::cos(radians)};
    transform()->setRotationZ(angle);
    moving_ = true;
}

void BulletMover::Update() {
    if (!moving_)
        return;
    float dt = Time::deltaTime();
    speed_ += acceleration_ * dt;
    transform()->Translate(Vector3(direction_ * (speed_ * dt)));
}

} // namespace engine
