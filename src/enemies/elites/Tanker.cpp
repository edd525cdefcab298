/*
 * Repeats a pause and a laser attack: TankerActionLaser turns the body towards the ship, and the
 * end of that turn starts ShootLaser, which fires, holds, cancels the beam and turns back.
 * attackRunning spans the whole attack and keeps two from overlapping, while shooting is the busy
 * mark that isFree() reads.
 */
#include "enemies/elites/Tanker.h"

#include "enemies/elites/EliteBigShot.h"

#include "arena/LaserBeam.h"
#include "arena/MatchFace.h"
#include "core/InGameSound.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

void Tanker::Action(ActionArgs args) {
    Elite::Action(args);
    shooting = true;
}

void Tanker::StartSelfBehavior() {
    Elite::StartSelfBehavior();
    StartRoutine(TankerActionLaser());
}

void Tanker::TakeDamage(float damage) {
    Elite::TakeDamage(damage);
    if (InGameSound* sound = Sound())
        sound->EliteTankGetHit();
}

void Tanker::Die(bool killed) {
    Elite::Die(killed);
    StopAllRoutines();
    // Stopping the routines also stops the one that would have ended the beam, so it is cancelled
    // here.
    if (laser)
        laser->CancelLaser();
    if (charging)
        charging->SetActive(false);
    engine::Tweens::Kill(mytransform);
    mytransform->setLocalRotationZ(0);
    shooting = false;
    attackRunning = false;
    if (InGameSound* sound = Sound())
        sound->EliteStopCharge();
}

engine::Routine Tanker::TankerActionLaser() {
    while (true) {
        // The drawn k becomes k / 10 s: a 7 gives 0.7 + 3.95 = 4.65 s.
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(0, 10)) / 100 * 10 +
                                        kLaserPauseBase);
        co_await engine::WaitWhile([this] { return attackRunning; });
        shooting = true;
        attackRunning = true;
        MatchFace* match = MatchFace::Current();
        engine::Transform* ship = match ? match->ShipTransform() : nullptr;
        const float a = AngleToShip();
        // The side the ship is on decides the sign: a positive angle turns counter-clockwise,
        // which swings a downward aim to the right. With no ship the angle is taken as negative.
        const float z = ship && ship->position().x > mytransform->position().x ? a : -a;
        engine::Ref<Tanker> self = this;
        // The loop does not wait for the turn or the beam; it goes straight on to its next pause,
        // which runs alongside them. The elite may be switched off before the turn ends, so the
        // callback checks before it starts the beam.
        engine::Tweens::Rotate(mytransform, z, kTurnTime).OnComplete([self] {
            if (self && self->gameObject()->activeInHierarchy())
                self->StartRoutine(self->ShootLaser());
        });
        if (!gameObject()->activeInHierarchy())
            co_return;
    }
}

engine::Routine Tanker::ShootLaser() {
    Bob(false, true);
    if (laser)
        laser->ShootLaser(
            static_cast<float>(damage), -1, true, kWarningTime,
            [] {
                if (InGameSound* sound = Sound())
                    sound->EliteLaser(true);
            },
            [] {
                if (InGameSound* sound = Sound())
                    sound->EliteLaser(false);
            });
    co_await engine::WaitForSeconds(kBeamTime);
    if (laser)
        laser->CancelLaser();
    engine::Ref<Tanker> self = this;
    engine::Tweens::Rotate(mytransform, 0, kTurnTime).OnComplete([self] {
        if (self)
            self->Bob(true, false);
    });
    // The elite counts as free while it is still turning back. That turn takes 0.2 s and is over
    // before the next laser, since the loop's pause has a good second left.
    shooting = false;
    attackRunning = false;
}

// Holds the laser loop back until the shot is over and shooting has dropped.
engine::Routine Tanker::BigShot() {
    attackRunning = true;
    co_await EliteBigShot::Fire(*this, shootPoint, charging, shooting);
    co_await engine::WaitWhile([this] { return shooting; });
    attackRunning = false;
}

engine::Routine Tanker::TankerBigShot() {
    return EliteBigShot::Cycle(*this, shootPoint, charging, shooting);
}
