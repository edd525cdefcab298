/*
 * Drives the Shooter's own attack: ShooterMultiShot repeats MultiShot with a random pause after
 * it. MultiShot turns the body towards the ship, charges, fires its volleys and starts the turn
 * back, whose completion clears attackRunning and lets the loop go on. shooting is cleared at the
 * same moment but is also set by a wave's order, so it serves isFree and does not steer the loop.
 */
#include "enemies/creeps/Shooter.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

using engine::Vector2;
using engine::Vector3;

namespace {
InGameSound* ShooterSound() {
    return InGameSound::Instance();
}
} // namespace

void Shooter::Start() {
    Creep::Start();
    explodeEffectName = "EliteEnemiesExplode";
}

void Shooter::Action(ActionArgs args) {
    Creep::Action(args);
    shooting = true;
}

void Shooter::StartSelfBehavior() {
    if (!loop)
        loop = StartRoutine(ShooterMultiShot());
}

void Shooter::TakeDamage(float damage) {
    Creep::TakeDamage(damage);
    if (InGameSound* sound = ShooterSound())
        sound->EliteGetHit();
}

void Shooter::ReassignMobBevior(const MobBehaviorDifficult& mobDifficult,
                                const DifficultScaling& difficultScaling, float /*bulletSpeedMod*/) {
    // The given bullet speed modifier is ignored and 1 is passed on, so a wave does not change
    // this kind's bullets through it.
    Creep::ReassignMobBevior(mobDifficult, difficultScaling, 1);
}

void Shooter::Die(bool killed) {
    Creep::Die(killed);
    // Stopping the routine can prevent the turn back that would clear these flags, so they are
    // cleared by hand; an attackRunning left true would keep a later loop waiting.
    StopAllRoutines();
    shooting = false;
    attackRunning = false;
    turning = false;
    if (charging)
        charging->SetActive(false);
    mytransform->setLocalRotationZ(0);
    if (InGameSound* sound = ShooterSound())
        sound->EliteStopCharge();
}

engine::Routine Shooter::ShooterMultiShot() {
    while (true) {
        // A draw of -20 gives 3 s and one of 19 gives 6.9 s.
        const float pause = kPauseBase + static_cast<float>(engine::Random::Range(-20, 20)) * 10 / 100;
        co_await engine::WaitWhile([this] { return attackRunning; });
        co_await MultiShot();
        // Counted from the start of the turn back, because MultiShot returns without waiting for
        // that turn.
        co_await engine::WaitForSeconds(pause);
        if (!gameObject()->activeInHierarchy())
            co_return;
    }
}

engine::Routine Shooter::MultiShot() {
    shooting = true;
    attackRunning = true;
    Bob(false, false);

    float targetZ = 0;
    MatchFace* match = MatchFace::Current();
    if (engine::Transform* ship = match ? match->ShipTransform() : nullptr) {
        Vector3 offset = ship->position() - mytransform->position();
        Vector2 toShip{offset.x, offset.y};
        float angle = Vector2::Angle({0, -1}, toShip);
        Vector3 down = -mytransform->up();
        targetZ = Static::AngleDir({down.x, down.y}, toShip) < 0 ? angle : -angle;
    }
    turning = true;
    engine::Ref<Shooter> self = this;
    engine::Tweens::Rotate(mytransform, targetZ, kTurnTime).OnComplete([self] {
        if (self)
            self->turning = false;
    });
    co_await engine::WaitWhile([this] { return turning; });

    if (charging)
        charging->SetActive(true);
    if (InGameSound* sound = ShooterSound())
        sound->EliteCharge();
    co_await engine::WaitForSeconds(kChargeTime);
    if (InGameSound* sound = ShooterSound()) {
        sound->EliteStopCharge();
        sound->EliteShoot();
    }
    if (charging)
        charging->SetActive(false);

    Vector3 muzzleDown = shootPoint ? -shootPoint->up() : -mytransform->up();
    Vector2 b{muzzleDown.x, muzzleDown.y};
    // Worked out once, after the charge, so both volleys use the same fan even if the ship moves.
    // With the muzzle pointing straight down, two bullets leave 15 degrees to either side and the
    // third straight down.
    const Vector2 directions[3] = {Static::VectorByRotateAngle(kFanHalfAngle, b),
                                   Static::VectorByRotateAngle(-kFanHalfAngle, b), b};
    for (int volley = kVolleys; volley > 0; --volley) {
        FireVolley(directions);
        // The gap follows the second volley too, so the turn back starts 0.5 s after the first.
        co_await engine::WaitForSeconds(kVolleyGap);
    }

    engine::Tweens::Rotate(mytransform, 0, kTurnTime).OnComplete([self] {
        if (!self)
            return;
        self->shooting = false;
        self->attackRunning = false;
        self->Bob(true, true);
    });
}

void Shooter::FireVolley(const Vector2 (&directions)[3]) {
    Vector3 muzzle = shootPoint ? shootPoint->position() : mytransform->position();
    for (Vector2 direction : directions)
        FireBullet(muzzle, direction, bulletSpeed, -90);
}
