/*
 * Runs a bullet pattern as a routine: Shot checks the settings and starts Fire, which waits
 * between lines and passes each to the derived FireLine. That in turn can use NextSpeed and
 * FireBullet to launch pooled bullets.
 */
#include "engine/shots/BaseShot.h"

#include "engine/io/Log.h"
#include "engine/loop/Random.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/shots/BulletMover.h"
#include "engine/shots/BulletPool.h"

#include <cmath>

namespace engine {

void BaseShot::Shot() {
    if (bulletNum <= 0)
        return;
    if (bulletName.empty()) {
        Log::Warning("shot \"{}\" has no bullet", name());
        return;
    }
    StartRoutine(Fire());
}

void BaseShot::StopShot() {
    StopAllRoutines();
}

Routine BaseShot::Fire() {
    // Counts this pattern while its routine lives, however it ends (done, stopped, object parked).
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(running_);
    int lines = LineCount();
    // Taken before any wait, so later lines can still refer to the pattern's opening direction.
    float first = CenterAngle();
    for (int line = 0; line < lines; ++line) {
        // With no delay, all lines fire in one go.
        if (line > 0 && nextLineDelay > 0)
            co_await WaitForSeconds(nextLineDelay);
        FireLine({line, line == 0 ? first : CenterAngle(), first});
    }
}

float BaseShot::CenterAngle() const {
    Transform* target = targetTransform.get();
    if (!aiming || !target)
        return angle;
    Vector2 d = Vector2(target->position()) - Vector2(transform()->position());
    // A target exactly on the shot gives no direction.
    if (d == Vector2{})
        return angle;
    // x is negated to count counter-clockwise from up: a target straight left, (-1, 0), gives
    // atan2(1, 0) = 90 degrees.
    return std::atan2(-d.x, d.y) * Mathf::Rad2Deg;
}

float BaseShot::NextSpeed() const {
    return useRandomSpeed ? Random::Range(randomSpeedMin, randomSpeedMax) : bulletSpeed;
}

GameObject* BaseShot::FireBullet(float bulletAngle, float speed) {
    GameObject* bullet = BulletPool::Current().GetBullet(bulletName, transform()->position(), bulletAngle);
    if (!bullet)
        return nullptr;
    auto* mover = bullet->GetComponent<BulletMover>();
    // A bullet that already has a mover keeps it, and Begin sets it going again.
    if (!mover)
        mover = bullet->AddComponent<BulletMover>();
    mover->Begin(bulletAngle, speed, accelerationSpeed);
    return bullet;
}

} // namespace engine
