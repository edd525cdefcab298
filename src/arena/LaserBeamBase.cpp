/*
 * Runs a beam as one routine: the warning if asked for, then a loop that casts a ray, lets the
 * subclass react to the hit, draws the line and moves the effects. The shooting flag ties the
 * parts together: ShootLaser sets it, the loop clears it when the time is up, and CancelLaser
 * clears it from outside. A beam therefore ends in one of two places, the tail of LaserRoutine or
 * CancelLaser, and both silence the sound and hide the line and effects.
 */
#include "arena/LaserBeamBase.h"

#include "arena/EnemyFace.h"
#include "arena/ShipFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr int kBeamSortingOrder = 12;
constexpr float kWarningWidth = 0.5f;

void Enable(engine::LineRenderer* line, bool on) {
    if (line)
        line->setEnabled(on);
}

void Stretch(engine::LineRenderer* line, engine::Vector2 start, engine::Vector2 end) {
    line->setPositionCount(2);
    line->SetPosition(0, {start.x, start.y, 0});
    line->SetPosition(1, {end.x, end.y, 0});
}

// The beam's own sound call, or the shared laser sound.
void Sound(const LaserBeamBase::Action& action, bool on) {
    if (action)
        action();
    else if (InGameSound* sound = InGameSound::Instance())
        sound->LaserLaser(on);
}
} // namespace

void LaserBeamBase::Awake() {
    mytransform = transform();
    if (!lineRenderer)
        lineRenderer = GetComponent<engine::LineRenderer>();
    if (lineRenderer)
        lineRenderer->sortingOrder = kBeamSortingOrder;
    laserLength = 2 * Static::MaxY();
    laserBoxSize = {laserWidth, 5};
    Enable(lineRenderer, false);
    Enable(laserWarningRenderer, false);
}

void LaserBeamBase::ShootLaser(float damage, float duration, bool hasWarning, float warningTime,
                               Action playLaserSound, Action stopLaserSound) {
    // The overload without a damage value leaves damagePerSecond as it was last set.
    damagePerSecond = damage;
    ShootLaser(duration, hasWarning, warningTime, std::move(playLaserSound), std::move(stopLaserSound));
}

void LaserBeamBase::ShootLaser(float duration, bool hasWarning, float warningTime, Action playLaserSound,
                               Action stopLaserSound) {
    shooting = true;
    // A copy stays in the member because CancelLaser needs it after the routine holding the other
    // one has been stopped.
    StopLaserSoundAction = stopLaserSound;
    StartRoutine(LaserRoutine(duration, hasWarning, warningTime, std::move(playLaserSound),
                              std::move(stopLaserSound)));
}

void LaserBeamBase::CancelLaser() {
    // Stopping the routine skips its closing lines, so the steps below do that clean-up, and also
    // hide a warning cut off halfway.
    StopAllRoutines();
    shooting = false;
    Enable(laserWarningRenderer, false);
    Enable(lineRenderer, false);
    ShowEffects(false);
    Sound(StopLaserSoundAction, false);
}

engine::Routine LaserBeamBase::Warn(float warningTime) {
    engine::LineRenderer* warning = laserWarningRenderer;
    warning->setEnabled(true);
    // The line loses its whole width over warningTime: with 2 seconds it shrinks by 0.25 a second
    // and is 0.25 wide after one.
    for (float width = kWarningWidth; width > 0;
         width -= kWarningWidth / warningTime * engine::Time::deltaTime()) {
        Stretch(warning, BeamStart(), BeamEnd());
        warning->setWidth(width);
        co_await engine::NextFrame{};
    }
    warning->setWidth(kWarningWidth);
    warning->setEnabled(false);
}

engine::Routine LaserBeamBase::LaserRoutine(float duration, bool hasWarning, float warningTime,
                                            Action playLaserSound, Action stopLaserSound) {
    // Only exactly -1 means no limit; a duration of 0 still gets one pass of the loop, as the time
    // is checked after the hit test.
    const bool limited = duration != -1;
    if (HasOwnEnds())
        ShowEffects(true);
    if (hasWarning && laserWarningRenderer)
        co_await Warn(warningTime);
    ShowEffects(true);
    if (lineRenderer) {
        if (HasOwnEnds())
            Stretch(lineRenderer, BeamStart(), BeamEnd());
        else
            lineRenderer->setPositionCount(2);
        lineRenderer->setEnabled(true);
    }
    Sound(playLaserSound, true);
    while (shooting) {
        co_await engine::WaitForEndOfFrame{};
        // The flag may have been cleared during the wait; leaving here keeps an ended beam from
        // hurting anything once more.
        if (!shooting)
            break;
        const engine::Vector2 s = BeamStart();
        engine::Vector2 e = BeamEnd();
        // The ray takes only its direction from e - s; its reach is kHitRange, however long the
        // drawn beam is.
        if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(s, e - s, kHitRange, collideMask))
            LaserHitObject(hit, s, e);
        if (lineRenderer)
            Stretch(lineRenderer, s, e);
        FollowBeam(s, e);
        if (limited) {
            duration -= engine::Time::deltaTime();
            if (duration <= 0)
                shooting = false;
        }
        // A new frame begins before the next check.
        co_await engine::NextFrame{};
    }
    Sound(stopLaserSound, false);
    Enable(lineRenderer, false);
    ShowEffects(false);
}

void LaserBeamBase::HurtWhatItTouches(engine::GameObject* other) const {
    if (other->CompareTag("Enemy")) {
        // Called once per frame of contact, so the rate is scaled by frame time: 30 per second
        // over a 0.02 s frame takes 0.6 health.
        if (auto* enemy = other->GetComponent<EnemyFace>())
            enemy->TakeDamage(damagePerSecond * engine::Time::deltaTime());
    } else if (other->CompareTag("Ship")) {
        if (auto* ship = other->GetComponent<ShipFace>())
            ship->ShipGetHit();
    }
}
