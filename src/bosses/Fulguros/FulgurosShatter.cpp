/*
 * Moves a shard through two states that exclude each other: a hover run by a routine, and a throw
 * that ends the hover, picks a target, warns, turns and then flies by a tween. InitShard detaches
 * the shard and stores the parent that BackToParent returns it to, so it has to come before the
 * throws. inBottom and onTheLeft record where the last throw went and steer the next choice, while
 * isBobing is the switch that lets the hover loop run out.
 */
#include "bosses/Fulguros/FulgurosShatter.h"

#include "bosses/framework/BossBehaviorBase.h"
#include "core/CameraShake.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace {
constexpr float kBottomChance = 0.3f;
constexpr float kWarningLength = 20;
constexpr float kTurnTime = 0.1f;
// The shard's picture leans this far off its line of flight.
constexpr float kLean = 26;
constexpr float kWarningTime = 0.5f;
constexpr float kImpactShort = 0.6f;
const char* const kImpact = "Fulguros_Crystal_HiT";

// The upper bound of the draw is exclusive, so the index stays in range as long as the list holds
// at least one point.
const engine::Vector3& Pick(const std::vector<engine::Vector3>& points) {
    return points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
}

// Both ends go to the same point, which leaves no length to draw while the line itself stays
// enabled.
void ClearWarning(engine::LineRenderer* line) {
    if (!line)
        return;
    line->SetPosition(0, {});
    line->SetPosition(1, {});
}
} // namespace

void FulgurosShatter::Start() {
    BossBullet::Start();
    StartHover();
}

void FulgurosShatter::StartHover() {
    // One hover at a time: a second would add its own motion to the first.
    StopRoutine(hover_);
    hover_ = StartRoutine(Bobing());
}

void FulgurosShatter::InitShard(bool onLeft) {
    inBottom = false;
    onTheLeft = onLeft;
    parent = mytransform->parent();
    mytransform->SetParent(nullptr, true);
    // Restarted after the detach, so the hover takes its centre from the height at which the shard
    // was released.
    StartHover();
}

engine::Routine FulgurosShatter::Bobing() {
    isBobing = true;
    const float centre = mytransform->position().y;
    // Slowed beyond half the offset so that it turns at about the full offset.
    const float pull = bobMaxSpeed * bobMaxSpeed / bobOffset;
    float speed = bobMaxSpeed;
    float heading = -1;
    for (co_await engine::NextFrame{}; isBobing; co_await engine::NextFrame{}) {
        const float dt = engine::Time::deltaTime();
        engine::Vector3 at = mytransform->position();
        at.y += heading * speed * dt;
        mytransform->setPosition(at);
        const float offset = at.y - centre;
        const bool outward = offset * heading > 0;
        // With an offset of 0.25 and a speed of 0.5, pull is 1: the shard passes 0.125 at speed
        // 0.5 and needs another 0.125 to stop, so it turns at 0.25. On the way back the same pull
        // restores the speed.
        if (std::abs(offset) > bobOffset / 2)
            speed += (outward ? -pull : pull) * dt;
        // The offset test catches a long frame that oversteps, the speed test a stop just short of
        // the offset. Asking for outward motion keeps the heading from flipping again while the
        // shard is still far out.
        if (outward && (std::abs(offset) >= bobOffset || speed <= 0)) {
            heading = -heading;
            speed = std::max(speed, 0.f);
        }
    }
}

bool FulgurosShatter::DropsToBottom(float r) const {
    return r < kBottomChance && !inBottom;
}

engine::Vector3 FulgurosShatter::Destination(bool toBottom, int jitter) const {
    const float j = static_cast<float>(jitter) / 10;
    const std::vector<engine::Vector3>& other = onTheLeft ? rightPositions : leftPositions;
    const engine::Vector3& p = Pick(other);
    if (toBottom)
        return {p.x + j, Static::MinY(), 1};
    return {onTheLeft ? Static::MaxX() : Static::MinX(), p.y + j, 1};
}

float FulgurosShatter::ImpactWait(float time, float distance) {
    // This also keeps a zero distance out of the division. At 15 units per second a throw of 6
    // units takes 0.4 seconds and its impact comes after 0.36.
    if (distance <= kImpactShort)
        return 0;
    return time * (1 - kImpactShort / distance);
}

engine::Routine FulgurosShatter::ChangePosition(float moveSpeed) {
    isBobing = false;
    const engine::Vector3 origin = mytransform->position();
    // The draw and the destination both read the flags of the previous throw, so inBottom and
    // onTheLeft change only after them.
    const bool toBottom = DropsToBottom(static_cast<float>(engine::Random::NextDouble()));
    const engine::Vector3 destination = Destination(toBottom, engine::Random::Range(-5, 5));
    inBottom = toBottom;
    onTheLeft = !onTheLeft;
    const engine::Vector2 path{destination.x - origin.x, destination.y - origin.y};
    const float distance = path.magnitude();
    const engine::Vector2 heading = path.normalized();
    if (warningLine) {
        warningLine->SetPosition(0, origin);
        warningLine->SetPosition(1, origin + engine::Vector3(heading) * kWarningLength);
    }
    // onTheLeft already names the side the shard is heading for. A level throw to the right turns
    // it to 90 - 26 = 64 degrees, one to the left to 90 - 26 + 180 = 244, exactly the other way
    // round.
    const engine::Vector2 reference = onTheLeft ? engine::Vector2{0, 1} : engine::Vector2{0, -1};
    const float turn = engine::Vector2::Angle(reference, path) - kLean + (onTheLeft ? 180.f : 0.f);
    engine::Tweens::Rotate(mytransform, turn, kTurnTime);
    co_await engine::WaitForSeconds(kWarningTime);
    ClearWarning(warningLine.get());
    const float time = distance / moveSpeed;
    // The flag falls at the end of the whole move, a little after the impact effect. This routine
    // clears it but does not set it.
    engine::Tweens::Move(mytransform, destination, time).OnComplete([this] { changingPosition = false; });
    co_await engine::WaitForSeconds(ImpactWait(time, distance));
    BossBehaviorBase::PlayEffect(kImpact, destination);
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(0.1f, 0.3f);
}

void FulgurosShatter::CancelAllAction() {
    ClearWarning(warningLine.get());
    isBobing = false;
}

void FulgurosShatter::BackToParent() {
    // A throw under way would carry the shard off the body again.
    StopAllRoutines();
    // The routines and the tween end before the local position, turn and scale are reset, since
    // either could still write to them. The flag is cleared by hand because the move that would
    // have cleared it is gone.
    engine::Tweens::Kill(mytransform);
    changingPosition = false;
    mytransform->SetParent(parent.get(), false);
    CancelAllAction();
    mytransform->setLocalPosition({});
    mytransform->setLocalRotationZ(0);
    mytransform->setLocalScale({1, 1, 1});
}
