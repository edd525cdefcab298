/*
 * Moves a spike through drifting, turning and a final straight run. FixedUpdate moves it in all
 * three and slows it during the drift; when the speed reaches minSpeed it starts Seek, which
 * changes only the heading. Seek ends by setting seeking, and FixedUpdate then speeds the spike up
 * to maxSpeed. A hit on an enemy or a flight past the margin around the screen ends it.
 */
#include "ships/weapons/CryOHomingIce.h"

#include "arena/EnemyFace.h"
#include "arena/MatchFace.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kHomingIceSlowDown = 0.96f;
constexpr float kAlignedAngle = 5;
} // namespace

void CryOHomingIce::Setup(float spikeDamage, std::span<const std::any> pars) {
    Flare::Setup(spikeDamage, pars);
    speed = kStartSpeed;
    direction = Vector3(std::any_cast<Vector2>(pars[0]));
    maxSpeed = std::any_cast<float>(pars[1]);
    accel = std::any_cast<float>(pars[2]);
    Static::LookAtTarget(mytransform, mytransform->position() + direction);
    seeking = false;
    hitable = true;
    scattering = true;
}

void CryOHomingIce::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    mytransform->Translate(direction * (speed * dt));
    const Vector3 p = mytransform->position();
    if (std::fabs(p.x) > Static::MaxX() + edgeMargin || std::fabs(p.y) > Static::MaxY() + edgeMargin) {
        // A spike that met nothing would fly on for ever.
        Pooling::Instance()->ReturnFlare(this, 0);
        return;
    }
    if (scattering) {
        // The start speed must lie above minSpeed, or Seek would never begin. From 3 down to 0.3
        // at 0.96 per step takes 57 steps, about 1.1 s with a step of 0.02 s.
        if (speed > minSpeed) {
            speed *= kHomingIceSlowDown;
            if (speed <= minSpeed) {
                scattering = false;
                StartRoutine(Seek());
            }
        }
    } else if (seeking && speed < maxSpeed) {
        speed += accel * dt;
    }
}

engine::Routine CryOHomingIce::Seek() {
    MatchFace* match = MatchFace::Current();
    engine::Ref<engine::Transform> target = match ? match->EnemyNearestToObject(mytransform) : nullptr;
    if (target) {
        const float dt = engine::Time::fixedDeltaTime();
        rotSpeed = dt * rotateSpeed;
        const float r = Static::DegreeToRadian(rotSpeed);
        cos = cosMinus = std::cos(r);
        sin = std::sin(r);
        sinMinus = -sin;
        // The time of one full turn: at 540 degrees per second it is 0.67 s. It stops a spike that
        // never lines up with a moving target from turning for ever.
        float budget = 360 / rotateSpeed;
        while (target && target->gameObject()->activeInHierarchy()) {
            const bool aligned = CalculateNewDirection(target);
            Static::LookAtTarget(mytransform, mytransform->position() + direction);
            budget -= dt;
            if (aligned || budget < 0)
                break;
            co_await engine::WaitForFixedUpdate{};
        }
    }
    // Reached without a target too, or when the target goes inactive on the way: the spike then
    // speeds up along the heading it has.
    seeking = true;
}

bool CryOHomingIce::CalculateNewDirection(const engine::Transform* target) {
    Vector2 o = Vector2(target->position() - mytransform->position());
    // Within one unit the heading is left as it is and counts as aligned, so the spike does not
    // circle a target it is almost touching.
    if (o.x * o.x + o.y * o.y <= 1)
        return true;
    o = o.normalized();
    const Vector2 h = direction;
    if (Vector2::Angle(h, o) <= kAlignedAngle) {
        direction = Vector3(o);
        return true;
    }
    // Clockwise when the target lies clockwise of the heading.
    const bool clockwise = Static::AngleDir(h, o) > 0;
    // A turn by the negative angle has the same cosine and the opposite sine, so both ways share
    // the values that Seek worked out once.
    const float c = clockwise ? cosMinus : cos, s = clockwise ? sinMinus : sin;
    direction = Vector3(Vector2{c * h.x - s * h.y, s * h.x + c * h.y}.normalized());
    return false;
}

void CryOHomingIce::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (!hitable || !hit->CompareTag("Enemy"))
        return;
    if (auto* enemy = hit->GetComponent<EnemyFace>())
        enemy->TakeDamage(damage);
    // One spike hurts one enemy: further contacts are turned away by this flag.
    hitable = false;
    FlareExplode();
}

void CryOHomingIce::FlareExplode() {
    Flare::FlareExplode();
    seeking = hitable = scattering = false;
    CancelInvoke();
    // A Seek still waiting would otherwise wake after the burst and set seeking again.
    StopAllRoutines();
}
