/*
 * Drives one lunge at the ship in two timed segments, the first speeding up over two thirds of the
 * way and the second slowing down. Action starts Lunge only once a valid acceleration pair is
 * known, from the wave or from the Stalker's template. The stalking flag makes isFree false for
 * the length of the lunge.
 */
#include "enemies/Stalk.h"

#include "enemies/creeps/Stalker.h"

#include "arena/MatchFace.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
// Also flattens z to 0, so a lunging enemy ends up on the play plane.
Vector3 ClampStalkToScreen(Vector3 p) {
    return {std::clamp(p.x, Static::MinX(), Static::MaxX()), std::clamp(p.y, Static::MinY(), Static::MaxY()),
            0};
}
} // namespace

void Stalk::Start() {
    EnemyBehavior::Start();
    stalker = GetComponent<Stalker>();
    TakeTemplatePair();
}

void Stalk::OnEnable() {
    // A lunge that was cut short leaves the flag set, which would keep isFree false.
    stalking = false;
}

// Fills in only a missing pair, so one set by the wave before the first frame is not overwritten.
void Stalk::TakeTemplatePair() {
    if (Stalker* own = GetComponent<Stalker>(); own && accels[0] <= 0)
        SetAccels(own->stalkAccels);
}

bool Stalk::SetAccels(std::array<float, 2> pair) {
    // Written as a negated test so that NaN is refused too. Equal ends such as 3 and 3 pass; 3 and
    // 2 do not.
    if (!(pair[0] > 0 && pair[1] >= pair[0]))
        return false;
    accels = pair;
    return true;
}

float Stalk::Reach(float distanceToShip) {
    // A ship 6 units away gives 3, one 3 units away gives 2.5 and one 20 units away gives 4.5.
    return std::clamp(distanceToShip / 2, kMinReach, kMaxReach);
}

float Stalk::SegmentTime(float length, float accel) {
    // Solves length = accel * t² / 2 for t: 2 units at 4 take 1 second. The acceleration must be
    // above 0.
    return std::sqrt(2 * length / accel);
}

void Stalk::Action(ActionArgs args) {
    EnemyBehavior::Action(args);
    if (!IsAction(args, ActionType::Stalk))
        return;
    // A command may come before the component's first frame.
    TakeTemplatePair();
    if (accels[0] <= 0)
        return;
    StartRoutine(Lunge());
}

engine::Routine Stalk::Lunge() {
    MatchFace* match = MatchFace::Current();
    engine::Transform* ship = match ? match->ShipTransform() : nullptr;
    if (!ship)
        co_return;
    stalking = true;
    engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    // Direction and length are fixed here, before the turn, so the lunge does not follow a ship
    // that moves away.
    Vector3 offset = ship->position() - self->position();
    Vector2 dir = Vector2{offset.x, offset.y}.normalized();
    const float length = Reach(Vector2{offset.x, offset.y}.magnitude());
    float accel = engine::Random::Range(accels[0], accels[1]);
    const float first = 2 * length / 3;
    const float second = length - first;
    float time = SegmentTime(first, accel);
    float speed = 0;
    float t = 0;

    // Only a Stalker turns its underside to the ship and plays the animation; a 90 degree turn
    // takes 0.25 seconds. Others lunge at once.
    if (stalker) {
        Vector3 down3 = -self->up();
        Vector2 down{down3.x, down3.y};
        float angle = Vector2::Angle(down, dir);
        float targetZ = self->rotationZ() + angle * (Static::AngleDir(down, dir) > 0 ? -1.f : 1.f);
        float turnTime = angle / kTurnDegreesPerSecond;
        engine::Tweens::Rotate(self, targetZ, turnTime);
        co_await engine::WaitForSeconds(turnTime);
        self->setRotationZ(targetZ);
        stalker->TriggerAnim(true);
        co_await engine::WaitForSeconds(kAnimLead);
    }

    auto step = [&] {
        float dt = engine::Time::deltaTime();
        Vector3 move{dir.x * speed * dt, dir.y * speed * dt, 0};
        self->setPosition(ClampStalkToScreen(self->position() + move));
        t += dt;
        return dt;
    };
    do {
        float dt = step();
        speed += accel * dt;
        co_await engine::NextFrame{};
    } while (t < time);

    t = 0;
    accel += kSecondSegmentExtraAccel;
    // For a reach of 3 at an acceleration of 3, the first 2 units bring the speed to about 3.46;
    // the last unit at 6 takes about 0.58 seconds and brings it back to about 0.
    time = SegmentTime(second, accel);
    if (stalker)
        stalker->TriggerAnim(false);
    do {
        float dt = step();
        speed -= accel * dt;
        co_await engine::NextFrame{};
    } while (t < time);
    stalking = false;
}
