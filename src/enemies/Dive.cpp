/*
 * Moves one enemy through a dive as a chain of routines and tweens. Action picks the routine by
 * kind; LeaveFormation stores the local place and the parent, the routine moves the detached body
 * in world space, and the way back reattaches it and ends in Finish. The homing fall is ended from
 * outside: FixedUpdate sees the body below the exit height, stops the routines and calls
 * BackToPosition, which on a last dive hands the body to the match instead.
 */
#include "enemies/Dive.h"

#include "enemies/BaseEnemy.h"
#include "enemies/Curve.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <any>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
// Null without a current match, and callers allow for that: Hop aims at its own position, Plunge
// stops steering and DartEnd points straight down.
engine::Transform* Ship() {
    MatchFace* match = MatchFace::Current();
    return match ? match->ShipTransform() : nullptr;
}

// std::clamp needs each minimum to be no greater than its maximum, so the screen bounds must be
// set before a dart.
Vector3 ClampDiveToScreen(Vector3 p) {
    return {std::clamp(p.x, Static::MinX(), Static::MaxX()), std::clamp(p.y, Static::MinY(), Static::MaxY()),
            p.z};
}

void PlayDiveSound() {
    if (InGameSound* sound = InGameSound::Instance())
        sound->EnemyDive();
}

// The dart's waits and draws.
constexpr float kDartTowardsShipChance = 0.4f;
constexpr float kDartKeepChasingChance = 0.3f;
constexpr float kDartShortPauseChance = 0.6f;
constexpr float kDartShortPause = 0.1f;
constexpr float kRetreatSettle = 0.05f;
constexpr float kRetreatRise = 3;
const Vector3 kReentryPoint{0, 11, 0};
} // namespace

void Dive::Start() {
    EnemyBehavior::Start();
    minY = Static::MinY() - kExitMargin;
}

void Dive::OnEnable() {
    isSeeking = false;
    isDiving = false;
    staring = false;
}

// Routines stop first so that no dive step runs on a disabled body. The isDiving test limits the
// end report to a dive still under way, and the flag is cleared before the report so that isFree
// already answers true to whoever reacts to it.
void Dive::OnDisable() {
    StopAllRoutines();
    if (isDiving) {
        isDiving = false;
        if (BaseEnemy* body = Body()) {
            std::any end[] = {ActionType::Dive};
            body->ActionEnd(end);
        }
    }
}

// Acts only while Plunge has isSeeking set, so the other dive kinds may go low without being
// pulled back. With a bottom edge at -5, minY is -6 and the return starts below that.
void Dive::FixedUpdate() {
    if (!isSeeking || transform()->position().y >= minY)
        return;
    // The fall must stop before BackToPosition moves the body, or Plunge would go on translating
    // it during the return.
    StopAllRoutines();
    isSeeking = false;
    targetSeeking = false;
    if (gameObject()->activeInHierarchy())
        BackToPosition();
}

void Dive::SetDiveStat(float speed, float turnRate, float accel) {
    initialSpeed = speed;
    diveTurnRate = turnRate;
    acceleration = accel;
    // Used by the darting dive alone, for its darts and its way back: a dive speed of 4 gives
    // darts at 6.
    maxSpeed = 1.5f * speed;
    // The way back to the formation at this speed never outgrows the list, so a dive allocates nothing.
    curveScratch.reserve(static_cast<size_t>(Curve::PointCount(Curve::FieldCrossingTime(speed))));
}

void Dive::TellBody() {
    if (BaseEnemy* body = Body()) {
        std::any order[] = {ActionType::Dive, Ship()};
        body->Action(order);
    }
}

// Clears lastDive, so a dive ordered this way returns to formation even after an earlier
// SpecialAction. A dive that can't run still goes through Finish, so the body gets an end for the
// order TellBody gave it.
void Dive::Action(ActionArgs args) {
    EnemyBehavior::Action(args);
    lastDive = false;
    TellBody();
    auto kind = FirstArgAs<BehaviorType>(args);
    if (!kind)
        return;
    // This first switch lets through only the kinds handled below, which leaves TrainDive and
    // StickDive as the only ones to reach the second switch's default.
    switch (*kind) {
    case BehaviorType::Dive:
    case BehaviorType::SDive:
    case BehaviorType::ODive:
    case BehaviorType::MassDive:
    case BehaviorType::DragonFlyDive:
    case BehaviorType::TrainDive:
    case BehaviorType::StickDive:
        break;
    default:
        return;
    }
    // Speeds of 0 (no balance values yet) would divide by zero in the hop and never end a move.
    if (!HasDiveStats()) {
        Finish();
        return;
    }
    switch (*kind) {
    case BehaviorType::Dive:
    case BehaviorType::SDive:
    case BehaviorType::ODive:
        PlayDiveSound();
        StartRoutine(HomingDive());
        break;
    case BehaviorType::MassDive:
        PlayDiveSound();
        StartRoutine(RetreatDive());
        break;
    case BehaviorType::DragonFlyDive:
        PlayDiveSound();
        StartRoutine(DartingDive());
        break;
    default: {
        // The type must be exactly float: a double or an int in args[1] counts as no delay.
        float delay =
            args.size() > 1 && args[1].type() == typeid(float) ? std::any_cast<float>(args[1]) : 0.f;
        // The pointer form of any_cast gives null on a wrong type instead of throwing, so a
        // missing, mistyped or empty path ends the dive at once.
        const auto* path = args.size() > 2 ? std::any_cast<std::vector<Vector3>>(&args[2]) : nullptr;
        if (!path || path->empty()) {
            Finish();
            return;
        }
        StartRoutine(PathDive(delay, *path));
        break;
    }
    }
}

void Dive::SpecialAction(ActionArgs args) {
    EnemyBehavior::SpecialAction(args);
    lastDive = true;
    StartRoutine(LastDiveWhenFree());
}

// Clears the body's busy flag, then waits until the body reports itself free, so the last dive
// doesn't overlap a move in progress. The body is told of the dive only after that wait.
engine::Routine Dive::LastDiveWhenFree() {
    BaseEnemy* body = Body();
    if (!body)
        co_return;
    body->isDoingSomething = false;
    co_await engine::WaitUntil([body] { return body->isFree(); });
    TellBody();
    if (!HasDiveStats()) {
        Finish();
        co_return;
    }
    co_await HomingDive();
}

// The common end of the routines and tween callbacks. isDiving is cleared before ActionEnd so that
// isFree is already true when the body handles it.
void Dive::Finish() {
    isDiving = false;
    if (BaseEnemy* body = Body()) {
        std::any end[] = {ActionType::Dive};
        body->ActionEnd(end);
    }
}

// The local position has to be read before the parent is dropped, because afterwards it is the
// world position. Passing true keeps the body where it stands on screen.
void Dive::LeaveFormation() {
    engine::Transform* self = transform();
    Vector3 local = self->localPosition();
    positionInFormation = {local.x, local.y};
    parent = self->parent();
    self->SetParent(nullptr, true);
    isDiving = true;
}

// Keeps the world position while reattaching, so the body doesn't jump; the caller then moves it
// to positionInFormation in the parent's space.
void Dive::Rejoin() {
    engine::Transform* self = transform();
    self->SetParent(parent.get(), true);
    self->setLocalRotationZ(0);
}

void Dive::ReturnStraight(float speed) {
    // The tween can outlast the component, so the callback holds a Ref and tests it before use.
    engine::Ref<Dive> self = this;
    engine::Tweens::LocalMove(transform(), Vector3{positionInFormation.x, positionInFormation.y, 0}, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self)
                self->Finish();
        });
}

// Rise time plus fall time under constant acceleration. With speed 4, acceleration 8 and a drop of
// 8, the rise takes 0.5 s and climbs 1 unit, the fall of 9 units takes 1.5 s, and the total is 2
// s. Both values must be positive, which HasDiveStats checks before a dive starts.
float Dive::CalculateTotalTimeToTarget(Vector3 destination) const {
    float t1 = initialSpeed / acceleration;
    float h = acceleration * t1 * t1 / 2 + std::fabs(transform()->position().y - destination.y);
    return t1 + std::sqrt(2 * h / acceleration);
}

Vector2 Dive::CalculateNewDirection(const engine::Transform* target, float rotateSpeed) const {
    return Static::CalculateNewDirection(moveDirection, rotateSpeed, target, transform());
}

engine::Routine Dive::HomingDive() {
    co_await Hop();
    co_await Plunge();
}

// Throws the body up at initialSpeed and returns once it is back near its starting height, leaving
// moveDirection pointing down for the routine that follows.
engine::Routine Dive::Hop() {
    engine::Transform* self = transform();
    engine::Transform* ship = Ship();
    Vector3 destination = ship ? ship->position() : self->position();
    float side = destination.x < self->position().x ? -1.f : 1.f;
    LeaveFormation();
    float t = 0;
    // Up and down again take equal times: speed 4 and acceleration 8 give 0.5 s each way, 1 s in
    // all.
    const float turnTime = 2 * initialSpeed / acceleration;
    const float total = CalculateTotalTimeToTarget(destination);
    // The sideways speed spreads the horizontal gap over the whole flight, not just the hop: a gap
    // of 3 units over 2 s gives 1.5 units per second towards the ship.
    moveDirection = {std::fabs(self->position().x - destination.x) / total * side, initialSpeed};
    while (t < turnTime) {
        float dt = engine::Time::deltaTime();
        self->Translate({moveDirection.x * dt, moveDirection.y * dt, 0});
        moveDirection.y -= acceleration * dt;
        t += dt;
        co_await engine::NextFrame{};
    }
}

// Falls in physics steps while turning towards the ship. It has no exit test on height;
// FixedUpdate or EndDive stops it, or a cleared targetSeeking ends it after the current step.
engine::Routine Dive::Plunge() {
    engine::Transform* self = transform();
    const float turnRate = diveTurnRate;
    isSeeking = true;
    targetSeeking = true;
    bool steering = true;
    while (true) {
        if (steering) {
            engine::Transform* ship = Ship();
            Vector3 offset = ship ? ship->position() - self->position() : Vector3{};
            // Steering ends for good once the ship is missing, inactive or within about 1.41 units
            // (squared distance 2). From then on the body keeps its course under acceleration
            // alone and can't circle a close ship.
            if (ship && ship->gameObject()->activeInHierarchy() &&
                offset.x * offset.x + offset.y * offset.y > kSteerStopSqrDistance)
                moveDirection = CalculateNewDirection(ship, turnRate);
            else
                steering = false;
        }
        const float step = engine::Time::fixedDeltaTime();
        self->Translate({moveDirection.x * step, moveDirection.y * step, 0});
        moveDirection.y -= acceleration * step;
        co_await engine::WaitForFixedUpdate{};
        if (!targetSeeking)
            co_return;
    }
}

// Callers stop the routines first. The flags are cleared before the lastDive branch, so
// FixedUpdate can't start a second return.
void Dive::BackToPosition() {
    targetSeeking = false;
    staring = false;
    isSeeking = false;
    if (lastDive) {
        // Out of play for good: the match parks the body, whose disable ends the dive.
        if (MatchFace* match = MatchFace::Current())
            match->RemoveEnemy(Body(), true);
        return;
    }
    engine::Transform* self = transform();
    // The world position is set while the body is still detached; Rejoin then converts it, so the
    // path below runs wholly in the parent's space. At 0.25 s per unit, a return of 8 units takes
    // 2 s.
    self->setPosition(kReentryPoint);
    Rejoin();
    Vector3 from = self->localPosition();
    Vector3 to{positionInFormation.x, positionInFormation.y, 0};
    Vector3 points[] = {from, to};
    engine::Ref<Dive> handle = this;
    engine::Tweens::LocalPath(self, points, kReturnSecondsPerUnit * Vector3::Distance(from, to),
                              engine::PathType::CatmullRom, 5)
        .OnComplete([handle] {
            if (handle)
                handle->Finish();
        });
}

void Dive::EndDive() {
    StopAllRoutines();
    isSeeking = false;
    targetSeeking = false;
    if (gameObject()->activeInHierarchy())
        BackToPosition();
}

// Falls without steering, brakes near the bottom or beyond a side, then climbs back along a curve.
// isSeeking stays false, so FixedUpdate leaves this dive alone.
engine::Routine Dive::RetreatDive() {
    co_await Hop();
    engine::Transform* self = transform();
    // The same random edge raises the bottom limit and sets the braking time, so a longer brake
    // starts higher up.
    const float edge = static_cast<float>(engine::Random::Range(5, 15)) / 10;
    const float sideLimit = Static::MaxX() + engine::Random::Range(0.f, 1.f) + 1;
    const float bottomLimit = Static::MinY() + engine::Random::Range(0.f, 1.f) + edge;
    const float step = engine::Time::fixedDeltaTime();
    do {
        self->Translate({moveDirection.x * step, moveDirection.y * step, 0});
        moveDirection.y -= acceleration * step;
        co_await engine::WaitForFixedUpdate{};
    } while (self->position().y >= bottomLimit && std::fabs(self->position().x) <= sideLimit);

    // The brake moves by the physics step each rendered frame, as the fall it follows has always done.
    const float brakeTime = edge / std::fabs(moveDirection.y);
    // The speed fades from this fixed start value; fading from the current one would compound each
    // frame. An edge of 1 at a fall speed of 5 brakes for 0.2 s.
    const Vector2 start = moveDirection;
    for (float t = 0; t < brakeTime; t += engine::Time::deltaTime()) {
        self->Translate({moveDirection.x * step, moveDirection.y * step, 0});
        moveDirection = Vector2::Lerp(start, Vector2::zero(), t / brakeTime);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(kRetreatSettle);

    self->SetParent(parent.get(), true);
    Vector3 local = self->localPosition();
    // The climb is timed by height alone: 6 units at speed 4 take 1.5 s, which gives 75 curve
    // points.
    const float returnTime = (positionInFormation.y - local.y) / initialSpeed;
    Curve::GetQuadraticBezierCurve(returnTime, local,
                                   {self->position().x, positionInFormation.y + kRetreatRise, 0},
                                   {positionInFormation.x, positionInFormation.y, 0}, curveScratch);
    // The loop waits between points while reading the member list, so nothing may refill
    // curveScratch until it is done.
    for (const Vector3& point : curveScratch) {
        self->setLocalPosition(point);
        co_await engine::WaitForFixedUpdate{};
    }
    // Puts the body in its place even when the climb is shorter than one sample step and the curve
    // has no points.
    self->setLocalPosition({positionInFormation.x, positionInFormation.y, 0});
    self->setLocalRotationZ(0);
    Finish();
}

// Takes the path by value because the routine outlives the argument list it came from. The body
// stays in formation, with isDiving false, until the delay has passed.
engine::Routine Dive::PathDive(float delay, std::vector<Vector3> path) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    LeaveFormation();
    engine::Ref<Dive> handle = this;
    engine::Tweens::Path(transform(), path, initialSpeed, engine::PathType::CatmullRom, 5)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle] {
            if (!handle)
                return;
            // The path ends in world space, so the body is reattached before the straight local
            // move, whose end calls Finish.
            handle->Rejoin();
            handle->ReturnStraight(handle->initialSpeed);
        });
}

// Chooses a dart's end. With the ship 5 units off, a dart at it goes either 3.5 units, stopping
// short, or 6.5 units, passing through; within 1.5 units it always passes through. Other darts
// veer to either side of the ship's direction by a random angle and go 2.5 to 4.5 units at most.
Vector3 Dive::DartEnd(bool towardsShip) const {
    const Vector3 from = transform()->position();
    engine::Transform* ship = Ship();
    Vector3 offset = ship ? ship->position() - from : Vector3{0, -1, 0};
    Vector2 dir = Vector2{offset.x, offset.y}.normalized();
    float d = Vector2{offset.x, offset.y}.magnitude();
    if (towardsShip) {
        if (d > kDartStopShort && engine::Random::value() < 0.5f)
            return from + Vector3{dir.x, dir.y, 0} * (d - kDartStopShort);
        return ClampDiveToScreen(from + Vector3{dir.x, dir.y, 0} * (d + kDartStopShort));
    }
    float turn = static_cast<float>(engine::Random::Range(20, 36));
    if (engine::Random::value() < 0.5f)
        turn = -turn;
    Vector2 turned = Static::VectorByRotateAngle(turn, dir);
    float length = static_cast<float>(engine::Random::Range(25, 45)) / 10;
    return ClampDiveToScreen(from + Vector3{turned.x, turned.y, 0} * length);
}

engine::Routine Dive::DartingDive() {
    engine::Transform* self = transform();
    LeaveFormation();
    int segments = engine::Random::Range(4, 7);
    bool towardsShip = engine::Random::value() < kDartTowardsShipChance;
    while (true) {
        const Vector3 start = self->position();
        const Vector3 end = DartEnd(towardsShip);
        // Timed by distance so that long and short darts run at the same speed; a dart of 6 units
        // at speed 6 takes 1 s.
        const float segmentTime = Vector2::Distance({start.x, start.y}, {end.x, end.y}) / maxSpeed;
        // A dart of no length is skipped, which also keeps s / segmentTime from dividing by zero.
        for (float s = 0; s <= segmentTime && segmentTime > 0; s += engine::Time::deltaTime()) {
            self->setPosition(Vector3::Lerp(start, end, std::clamp(s / segmentTime, 0.f, 1.f)));
            co_await engine::NextFrame{};
        }
        // After a dart at the ship, the next one chases again with a chance of 0.3 + 0.7 * 0.4 =
        // 0.58; after any other dart the chance is 0.4.
        const bool keepChasing = towardsShip && engine::Random::value() < kDartKeepChasingChance;
        co_await engine::WaitForSeconds(engine::Random::value() < kDartShortPauseChance
                                            ? kDartShortPause
                                            : static_cast<float>(engine::Random::Range(3, 6)) / 10);
        if (--segments <= 0)
            break;
        towardsShip = keepChasing || engine::Random::value() < kDartTowardsShipChance;
    }
    Rejoin();
    ReturnStraight(maxSpeed);
}
