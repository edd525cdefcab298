/*
 * Runs the throw loop for as long as the elite stays active: pause, choose a landing point, put a
 * warning zone there, play the attack clip, then launch a pooled box along a Bezier curve. The
 * loop and the flight are separate routines tied together by shooting, which the loop raises
 * before it marks the point and the flight clears once the box has landed. The zone and the box
 * are held as pool claims, so that Die gives back only what still belongs to this elite.
 */
#include "enemies/elites/GravoxElite.h"

#include "enemies/Curve.h"
#include "enemies/elites/ToxicThrow.h"
#include "enemies/elites/ToxicZone.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"

using engine::Vector2;
using engine::Vector3;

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
    // This also ends a flight in progress, which would have cleared shooting and returned the box,
    // so both are done by hand below.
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
        // isFree() answers no from here until the box lands or the elite dies.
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
        // The box is still in the air when the clip's event has passed. Waiting for the landing
        // keeps destination, curve and both claims to one throw at a time.
        co_await engine::WaitWhile([this] { return shooting; });
    }
}

// The elite's own height sets the ceiling: at y 4 the point lies no higher than 1.5, unless the
// floor near the bottom edge takes over.
Vector2 GravoxElite::GetToxicZoneTargetPosition(const engine::Transform* cannon) const {
    return ToxicThrow::LandingPoint(cannon, mytransform->position().y);
}

void GravoxElite::Shoot() {
    const Vector3 s = spawnButtlet ? spawnButtlet->position() : mytransform->position();
    const float length = Vector2::Distance(s, destination);
    // Flight time is distance over speed: 3.5 units at 7 per second take half a second.
    Curve::GetQuadraticBezierCurve(length / kCurveUnitsPerSecond, s, ToxicThrow::ControlPoint(s, destination),
                                   destination, curve);
    if (fxShoot)
        fxShoot->SetActive(true);
    if (InGameSound* sound = Sound())
        sound->EliteShoot();
    engine::GameObject* box = Pooling::Instance()->SpawnObject("GravoxEliteBullet", "Bullets/");
    goBullet.Claim(box->transform());
    box->SetActive(false);
    StartRoutine(MoveBullet(curve));
}

// The points are held by reference across frames, so the list must outlive the flight and stay
// unchanged. The member curve does, because the next throw waits for shooting to drop.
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
    // The zone may have gone back to the pool during the flight; then nothing is left to set
    // adrift.
    if (toxicZone.Held())
        toxicZone->StartFloating({0, -1}, kDriftSpeed, true, 0, 0);
    shooting = false;
}
