/*
 * Runs a beam as one routine: an optional warning line that narrows to nothing, then a loop that
 * casts a ray, lets LaserHitObject apply the hit and pull in the end point, and redraws the line
 * and its two effects. The shooting flag is the shared state: ShootLaser raises it and the loop
 * runs until it drops, when the time is up. CancelLaser stops the routine from outside and does
 * the clean-up itself.
 */
#include "ships/LaserBeam.h"

#include "ships/ShipController.h"

#include "core/InGameSound.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr int kBeamSortingOrder = 12;
constexpr float kWarningWidth = 0.5f;

void Enable(engine::LineRenderer* line, bool on) {
    if (line)
        line->setEnabled(on);
}
} // namespace

void LaserBeam::Awake() {
    mytransform = transform();
    if (!lineRenderer)
        lineRenderer = GetComponent<engine::LineRenderer>();
    if (lineRenderer)
        lineRenderer->sortingOrder = kBeamSortingOrder;
    laserLength = 2 * Static::MaxY();
    laserBoxSize = {laserWidth, 5};
    ShowEffects(false);
    Enable(lineRenderer, false);
    Enable(laserWarningRenderer, false);
    // An edge assigned beforehand is kept. Otherwise MakeEdge reuses a child of that name or
    // creates one, at x = -1 and 1 for the default laserWidth of 1.
    if (!leftEdge)
        leftEdge = MakeEdge("LeftEdge", -laserWidth);
    if (!rightEdge)
        rightEdge = MakeEdge("RightEdge", laserWidth);
}

engine::Ref<engine::Transform> LaserBeam::MakeEdge(const char* name, float x) {
    engine::Transform* edge = mytransform->Find(name);
    if (!edge)
        edge = engine::GameObject::Create(name, mytransform)->transform();
    edge->setLocalPosition({x, 0, 0});
    edge->setLocalRotationZ(0);
    return edge;
}

void LaserBeam::ShowEffects(bool show) {
    for (engine::Transform* effect : {glowEffect.get(), hitEffect.get()})
        if (effect)
            effect->gameObject()->SetActive(show);
}

void LaserBeam::ShootLaser(float damage, float duration, bool hasWarning, float warningTime,
                           Action playLaserSound, Action stopLaserSound) {
    // The value stays on the component, so a later call of the overload without damage shoots with
    // the same strength.
    damagePerSecond = damage;
    ShootLaser(duration, hasWarning, warningTime, std::move(playLaserSound), std::move(stopLaserSound));
}

void LaserBeam::ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                           Action stopLaserSound) {
    shooting = true;
    // Kept on the component because CancelLaser ends the routine, and with it the routine's own
    // copy, before its closing SoundOff.
    StopLaserSoundAction = stopLaserSound;
    StartRoutine(LaserRoutine(duration, hasWarning, warningTime, std::move(playLaserSound),
                              std::move(stopLaserSound)));
}

// A caller's callback replaces the shared laser sound; it does not play on top of it. The routine
// chooses the same way when it starts the sound.
void LaserBeam::SoundOff(const Action& stopLaserSound) {
    if (stopLaserSound)
        stopLaserSound();
    else if (InGameSound* sound = InGameSound::Instance())
        sound->LaserLaser(false);
}

// A stopped routine does not reach its closing lines, so their work is repeated here, plus the
// warning line, which may be showing at this moment.
void LaserBeam::CancelLaser() {
    StopAllRoutines();
    shooting = false;
    Enable(laserWarningRenderer, false);
    Enable(lineRenderer, false);
    ShowEffects(false);
    SoundOff(StopLaserSoundAction);
}

engine::Routine LaserBeam::LaserRoutine(float duration, bool hasWarning, float warningTime,
                                        Action playLaserSound, Action stopLaserSound) {
    const bool unlimited = duration == -1;
    auto far = [this](engine::Vector2 o) { return o + engine::Vector2(mytransform->up()) * laserLength; };
    if (hasWarning && laserWarningRenderer) {
        engine::LineRenderer* warning = laserWarningRenderer;
        warning->setEnabled(true);
        warning->setPositionCount(2);
        float width = kWarningWidth;
        // The width falls from 0.5 to 0 in warningTime seconds: with a warningTime of 2 it loses
        // 0.25 per second. The end points are taken anew each frame so that the line follows its
        // object.
        while (width > 0) {
            const engine::Vector2 o = mytransform->position();
            const engine::Vector2 e = far(o);
            warning->SetPosition(0, {o.x, o.y, 0});
            warning->SetPosition(1, {e.x, e.y, 0});
            warning->setWidth(width);
            co_await engine::NextFrame{};
            width -= kWarningWidth / warningTime * engine::Time::deltaTime();
        }
        warning->setWidth(kWarningWidth);
        warning->setEnabled(false);
    }
    ShowEffects(true);
    if (lineRenderer)
        lineRenderer->setPositionCount(2);
    Enable(lineRenderer, true);
    if (playLaserSound)
        playLaserSound();
    else if (InGameSound* sound = InGameSound::Instance())
        sound->LaserLaser(true);
    while (shooting) {
        // Waiting for the end of the frame lets the frame's movement finish before the beam is
        // placed. The flag is checked again because it may have dropped during the wait.
        co_await engine::WaitForEndOfFrame{};
        if (!shooting)
            break;
        const engine::Vector2 o = mytransform->position();
        // The end starts at full drawn length; a hit shortens it, so the line and the hit effect
        // stop at what was touched.
        engine::Vector2 e = far(o);
        if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(o, e - o, kHitRange, collideMask))
            LaserHitObject(hit, o, e);
        if (lineRenderer) {
            lineRenderer->SetPosition(0, {o.x, o.y, 0});
            lineRenderer->SetPosition(1, {e.x, e.y, 0});
        }
        if (glowEffect)
            glowEffect->setPosition({o.x, o.y, 0});
        if (hitEffect)
            hitEffect->setPosition({e.x, e.y, 0});
        // The time is checked after the beam has acted, so even a duration of 0 gives one pass.
        // With 0.05 s and frames of 0.02 s there are three passes, leaving 0.03, 0.01 and -0.01.
        if (!unlimited) {
            duration -= engine::Time::deltaTime();
            if (duration <= 0)
                shooting = false;
        }
        // A new frame begins before the next check.
        co_await engine::NextFrame{};
    }
    SoundOff(stopLaserSound);
    Enable(lineRenderer, false);
    ShowEffects(false);
}

void LaserBeam::LaserHitObject(const engine::RaycastHit2D& hit, engine::Vector2 startPoint,
                               engine::Vector2& endPoint) {
    // The end is rebuilt on the beam's axis from the distance to the hit, which keeps the drawn
    // line straight along the object's up direction.
    const float s = engine::Vector2::Distance(hit.point, mytransform->position());
    endPoint = startPoint + engine::Vector2(mytransform->up()) * s;
    engine::GameObject* other = hit.collider->gameObject();
    // An enemy gets this frame's share: 60 damage per second over a frame of 0.02 s is 1.2. A ship
    // is hit outright, without regard to damagePerSecond.
    if (other->CompareTag("Enemy")) {
        if (auto* enemy = other->GetComponent<BaseEnemy>())
            enemy->TakeDamage(damagePerSecond * engine::Time::deltaTime());
    } else if (other->CompareTag("Ship")) {
        if (auto* ship = other->GetComponent<ShipController>())
            ship->ShipGetHit();
    }
}
