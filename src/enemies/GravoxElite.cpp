/*
 * Runs the elite's throwing loop: it picks a mark near the ship, shows an alert zone there, plays
 * the attack and throws a bullet that sets the zone off on landing. BravoxElitesShoot places the
 * zone and arms the animation event, Shoot builds the curve and MoveBullet flies it. They share
 * destination, curve, goBullet, toxicZone and the shooting flag, which holds back the next throw
 * until the bullet has landed.
 */
#include "enemies/GravoxElite.h"

#include "enemies/Curve.h"
#include "enemies/ToxicZone.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "match/GameController.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Makes the throw's control point sit a quarter of the way out along the leaning line.
constexpr float kControlScale = 0.25f / 0.650287867f;
constexpr float kLean = 15;
constexpr float kCurveUnitsPerSecond = 7;
constexpr float kFloorMargin = 1.5f;
constexpr float kBelowElite = 2.5f;
} // namespace

void GravoxElite::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    StartRoutine(BravoxElitesShoot(spawnButtlet ? spawnButtlet.get() : mytransform));
}

void GravoxElite::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteTankGetHit();
}

void GravoxElite::Die(bool killed) {
    Elite::Die(killed);
    // Stops both the throw loop and a bullet in flight, so MoveBullet can no longer clear the flag
    // or return the bullet; the lines below do it instead.
    StopAllRoutines();
    shooting = false;
    mytransform->setRotationZ(0);
    // Given back, and only while still its own: the pool may have handed them on meanwhile.
    if (toxicZone.Held())
        toxicZone->Destroy();
    toxicZone.Release();
    if (goBullet.Held())
        Pooling::Instance()->ReturnObject("GravoxEliteBullet", goBullet->gameObject(), 0);
    goBullet.Release();
}

engine::Routine GravoxElite::BravoxElitesShoot(engine::Transform* spawnB) {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(kThrowPause);
        shooting = true;
        const Vector2 mark = GetToxicZoneTargetPosition(spawnB);
        destination = {mark.x, mark.y, 0};
        engine::GameObject* zone = Pooling::Instance()->SpawnObject("ToxicZoneGravoxElite", "Bullets/");
        auto* toxic = zone->GetComponent<ToxicZone>();
        toxicZone.Claim(toxic);
        if (toxic)
            toxic->SpawnAlertZone();
        zone->transform()->setPosition(destination);
        co_await engine::WaitForSeconds(kMarkTime);
        PlayAnimationState(AnimatorState::Attack, 1, false, false, false);
        throwEvent.Arm([this] { Shoot(); });
        co_await throwEvent.Wait(AnimationEventWait::TimeoutFor(animator, kThrowClip));
        // Shoot only starts the flight, and MoveBullet clears the flag at its end. Waiting here
        // keeps curve and goBullet from being replaced while a bullet still uses them.
        co_await engine::WaitWhile([this] { return shooting; });
    }
}

Vector2 GravoxElite::GetToxicZoneTargetPosition(const engine::Transform* cannon) const {
    GameController* match = GameController::Instance();
    const Vector2 v =
        match && match->ShipTransform() ? Vector2(match->ShipTransform()->position()) : Vector2{};
    // Tenths of a unit: a draw of 23 puts the mark 2.3 units from the ship.
    const float e = static_cast<float>(engine::Random::Range(20, 26)) / 10;
    int f = 0;
    // The angle is measured from +x, so below 90 the mark leans right and above 90 left. Within a
    // unit of a side wall it leans inward; elsewhere it leans to the cannon's side. At 60 degrees
    // and 2 units it lies 1 unit to the right of the ship.
    if (v.x - 1 <= -Static::MaxX())
        f = engine::Random::Range(60, 91);
    else if (Static::MaxX() <= v.x + 1)
        f = engine::Random::Range(90, 131);
    else if (cannon->position().x < 0)
        f = engine::Random::Range(91, 121);
    else
        f = engine::Random::Range(70, 90);
    const Vector2 p = v + Static::VectorByRotateAngle(static_cast<float>(f), {1, 0}) * e;
    const float floor = -(Static::MaxY() - kFloorMargin);
    const float ceiling = mytransform->position().y - kBelowElite;
    float y = p.y;
    if (p.y < floor)
        y = floor;
    else if (p.y > ceiling)
        y = ceiling;
    return {p.x, y};
}

void GravoxElite::Shoot() {
    const Vector3 s = spawnButtlet ? spawnButtlet->position() : mytransform->position();
    const float length = Vector2::Distance(s, destination);
    const Vector2 towards = (Vector2(destination) - Vector2(s)).normalized();
    const Vector2 u = Static::VectorByRotateAngle(s.x < 0 ? -kLean : kLean, towards);
    const Vector2 c = Vector2(s) + u * (length * kControlScale);
    // The duration grows with the distance: 3.5 units at 7 units per second give 0.5 seconds.
    Curve::GetQuadraticBezierCurve(length / kCurveUnitsPerSecond, s, {c.x, c.y, 0}, destination, curve);
    if (fxShoot)
        fxShoot->SetActive(true);
    if (InGameSound* sound = Sound())
        sound->EliteShoot();
    engine::GameObject* box = Pooling::Instance()->SpawnObject("GravoxEliteBullet", "Bullets/");
    goBullet.Claim(box->transform());
    // Hidden until MoveBullet shows it and, in the same step, sets it on the first point.
    box->SetActive(false);
    StartRoutine(MoveBullet(curve));
}

// Holds a reference across frames, so the vector passed in must outlive the flight and stay
// unchanged; Shoot passes the member.
engine::Routine GravoxElite::MoveBullet(const std::vector<Vector3>& points) {
    if (goBullet)
        goBullet->gameObject()->SetActive(true);
    for (const Vector3& point : points) {
        if (goBullet)
            goBullet->setPosition(point);
        co_await engine::NextFrame{};
    }
    if (InGameSound* sound = Sound())
        sound->BossPoison();
    if (goBullet)
        Pooling::Instance()->ReturnObject("GravoxEliteBullet", goBullet->gameObject(), 0);
    goBullet.Release();
    // The claim is kept after the zone starts to float, so Die can still destroy it until the next
    // throw claims another.
    if (toxicZone.Held())
        toxicZone->StartFloating({0, -1}, kDriftSpeed, true, 0, 0);
    shooting = false;
}
