/*
 * Carries a ball across the screen in straight lines, mirrors its direction at the edges, and
 * replaces its first set of coroutines with a second when the health poll reports the switch. The
 * movement and rotation coroutines only set state (direction, canMove, speedMove, speedRotation);
 * FixedUpdate reads that state and writes the transforms. corMove and corAroundShooting hold the
 * current pair of routines, so the old pair has to be stopped before a new pair overwrites the
 * handles. bossRadius links the collider, the drawn size and the limits at which the ball bounces.
 */
#include "bosses/minibosses/RazorBall/RazorBallBehavior.h"

#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "bosses/framework/BossScaling.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "core/InGameSound.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/shots/BaseShot.h"

#include <cmath>
#include <numbers>

namespace {
// Phase1 and Phase2 copy these fields into their coroutines as arguments, so a value changed later
// does not reach a move or volley loop that has already started.
const BossScaling<RazorBallBehavior> kRazorBallScaling{
    "RazorBall",
    {{"ars_cooldown", &RazorBallBehavior::aroundShootingCoolDown},
     {"speedmove1", &RazorBallBehavior::speedMove1},
     {"speedmove2", &RazorBallBehavior::speedMove2}}};
constexpr float kRazorBallStageSwitch = 0.5f;
constexpr const char* kGuns[] = {"gun1", "gun2", "gun3"};
constexpr const char* kBodyHitBox = "hitBoxBody";

float Degrees(engine::Vector2 a, engine::Vector2 b) {
    return engine::Vector2::Angle(a, b);
}

float TanDegrees(float degrees) {
    return std::tan(degrees * std::numbers::pi_v<float> / 180);
}
} // namespace

void RazorBallBehavior::Start() {
    MinibossBehavior::Start();
    if (MatchFace* match = MatchFace::Current(); match && match->PlayerShipFace())
        targetMove = match->PlayerShipFace()->gameObject();
    if (animator)
        animator->setEnabled(true);
    for (const auto& trail : arrTrailRender)
        if (trail)
            trail->SetActive(false);
}

void RazorBallBehavior::SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) {
    MinibossBehavior::SetMiniBossScaling(difficultScaling, myDifficult);
    kRazorBallScaling.Apply(*this, difficultScaling, myDifficult);
}

// Both stages live in phase 0: the second is entered through the poll started here, not through a
// new phase index, so a call with a later index does nothing.
void RazorBallBehavior::StartNewPhase() {
    if (currentPhaseIndex != 0)
        return;
    StartRoutine(Phase1());
    StartRoutine(CheckSwitchPhase2());
}

engine::Routine RazorBallBehavior::Phase1() {
    StartPhase();
    SetRadius(1);
    StartRoutine(StartRotation(200, 0.5f, 0));
    corMove = StartRoutine(StartMove(speedMove1, 2));
    corAroundShooting = StartRoutine(StartAroundShooting(aroundShootingCoolDown, 4, 0.2f, 0.5f));
    co_return;
}

engine::Routine RazorBallBehavior::CheckSwitchPhase2() {
    co_await MiniBossRoutines::PollStage(*this, {kRazorBallStageSwitch, 0, 2, 2}, [this] {
        canMove = false;
        // Stopped before Phase2 stores new handles: the first volley loop has no end of its own
        // and would go on firing beside the second.
        StopRoutine(corMove);
        StopRoutine(corAroundShooting);
        StartRoutine(Phase2());
    });
}

engine::Routine RazorBallBehavior::Phase2() {
    for (const auto& trail : arrTrailRender)
        if (trail)
            trail->SetActive(true);
    baseEnemy->PlayAnimationState(AnimatorState::Attack, 1, true, false, true);
    // Multiplies the current radius, so the result of 1.44 relies on Phase1 having set it to 1.
    SetRadius(bossRadius * kStage2Radius);
    corMove = StartRoutine(StartMove(speedMove2, 3));
    corAroundShooting = StartRoutine(StartAroundShooting(aroundShootingCoolDown, 4, 0.3f, 3));
    co_await engine::WaitForSeconds(3);
    // Applied after the same 3 s that hold back the move and the volleys; a spin of 200 becomes
    // 300.
    speedRotation *= 1.5f;
    SetHitBoxInVulnerable(kBodyHitBox, false);
}

engine::Routine RazorBallBehavior::StartMove(float speed, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The ship's position is read after the delay, and the heading is not corrected towards the
    // ship afterwards; only bounces change it.
    direction = StartDirection(targetMove ? targetMove->transform()->position() : engine::Vector3{});
    canMove = true;
    speedMove = speed;
}

// A ship at (3, -4) has length 5 and gives (0.6, -0.8). Dropping z keeps the ball in its plane.
engine::Vector3 RazorBallBehavior::StartDirection(engine::Vector3 shipPosition) {
    const engine::Vector3 flat{shipPosition.x, shipPosition.y, 0};
    const float length = flat.magnitude();
    if (length <= 0)
        return {0, -1, 0};
    return flat / length;
}

engine::Routine RazorBallBehavior::StartRotation(float speedRote, float delaySmooth, float delay) {
    co_await engine::WaitForSeconds(delay);
    canRote = true;
    do {
        // With a target of 200 and a delay of 0.5 s, each step adds 20 and waits 0.05 s, so a ball
        // at rest is at full spin after ten steps.
        speedRotation += speedRote / 10;
        co_await engine::WaitForSeconds(delaySmooth / 10);
    } while (speedRotation < speedRote);
}

engine::Routine RazorBallBehavior::StartAroundShooting(float coolDown, float numBullet, float delayBetween,
                                                       float firstDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    // Runs until its routine is stopped. Four volleys 0.2 s apart and a cool-down of 4 s make a
    // round of 4.8 s, since the last volley is also followed by the short wait.
    while (true) {
        for (int i = 0; i < static_cast<int>(numBullet); ++i) {
            for (const char* name : kGuns)
                if (engine::BaseShot* gun = Gun(name))
                    gun->Shot();
            if (InGameSound* sound = InGameSound::Instance())
                sound->MiniBossShootSmall();
            co_await engine::WaitForSeconds(delayBetween);
        }
        co_await engine::WaitForSeconds(coolDown);
    }
}

void RazorBallBehavior::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (canMove) {
        const engine::Vector3 next = transform()->position() + direction * (step * speedMove);
        transform()->setPosition(next);
        FlyBounding(next);
    }
    if (canRote && objBody)
        objBody->transform()->setLocalRotationZ(objBody->transform()->localRotationZ() -
                                                speedRotation * step);
}

void RazorBallBehavior::FlyBounding(engine::Vector3 position) {
    // Worked out each step because the radius grows in the second stage; taking it off makes the
    // ball's rim, not its centre, meet the screen edge.
    xEdge = Static::MaxX() - bossRadius;
    yEdge = Static::MaxY() - bossRadius;
    direction = Bounce(direction, position, xEdge, yEdge, minBounceRad);
    transform()->setPosition(position);
}

// minBounceRad is compared with angles in degrees. In a corner both tests can pass in one step,
// and the second then mirrors the direction the first produced.
engine::Vector3 RazorBallBehavior::Bounce(engine::Vector3 d, engine::Vector3& p, float xEdge, float yEdge,
                                          float minBounceRad) {
    if (p.x > xEdge || p.x < -xEdge) {
        engine::Vector2 r{-d.x, d.y};
        // A small angle here means near-vertical travel along the side. With a minimum of 30,
        // (0.1, 1) mirrors to (-0.1, 1), an angle of about 11.4, and is bent to roughly (-0.91,
        // 0.41).
        const float a = Degrees({d.x, d.y}, r);
        if (a < minBounceRad)
            r.y = (r.y < 0 ? -1.f : 1.f) * std::abs(r.x) * TanDegrees(minBounceRad - a / 2);
        r = r.normalized();
        d = {r.x, r.y, 0};
        // Puts the ball exactly on the limit, which the strict comparison no longer counts as
        // outside; left beyond it, the ball could be turned back again on the next step.
        p.x = p.x < -xEdge ? -xEdge : xEdge;
    }
    if (p.y > yEdge || p.y < -yEdge) {
        engine::Vector2 r{d.x, -d.y};
        // Near zero for a head-on hit, which would otherwise retrace its own line. Straight down,
        // (0, -1), gives 0 and leaves as about (0.5, 0.87), because an x of zero counts as
        // positive.
        const float a = std::abs(180 - Degrees({d.x, d.y}, r));
        if (a < minBounceRad)
            r.x = (r.x < 0 ? -1.f : 1.f) * std::abs(r.y) * TanDegrees(minBounceRad - a / 2);
        r = r.normalized();
        d = {r.x, r.y, 0};
        p.y = p.y < -yEdge ? -yEdge : yEdge;
    }
    return d;
}

// Clearing the flag alone is not enough: a StartMove still in its delay would set it again.
void RazorBallBehavior::StopMove() {
    canMove = false;
    StopRoutine(corMove);
}

void RazorBallBehavior::PhaseEnd() {
    MinibossBehavior::PhaseEnd();
    canMove = false;
    StopRoutine(corMove);
    StopRoutine(corAroundShooting);
}

void RazorBallBehavior::BossDie() {
    MinibossBehavior::BossDie();
    MiniBossRoutines::Die(*this);
}

// The ball and its blades are drawn as large as the circle that hits (a ship must see what kills it),
// and a ball taken again from the pool starts at its first size.
void RazorBallBehavior::SetRadius(float radius) {
    bossRadius = radius;
    if (cirCollider)
        cirCollider->setRadius(radius);
    engine::Transform* const drawn[] = {objBody ? objBody->transform() : nullptr, transform()->Find("Model")};
    for (engine::Transform* part : drawn)
        if (part)
            part->setLocalScale({radius, radius, radius});
}
