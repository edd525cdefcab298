/*
 * Drives a blade that either sits in the ship's ring or flies free, with throwing as the switch
 * between the two. A ring blade that is hit goes inactive and reports to its ship, while a thrown
 * one moves on every physics step and leaves play at its hit. Throw replaces a ring blade with a
 * newly spawned thrown one after a warning, and CancelThrow breaks that off and sends the blade
 * back outwards.
 */
#include "ships/weapons/CorvusShuriken.h"

#include "ships/craft/ShipCorvus.h"

#include "arena/MatchFace.h"
#include "core/Pooling.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {
constexpr float kSpinPerSecond = 350;
constexpr Vector3 kWingScale{1.1f, 1.1f, 1};
constexpr float kShurikenExplodeTime = 1;
constexpr float kThrowPull = 0.1f;
constexpr float kCancelSpeed = 15;
} // namespace

void CorvusShuriken::OnEnable() {
    mytransform->setLocalRotationZ(static_cast<float>(engine::Random::Range(0, 180)));
}

void CorvusShuriken::FixedUpdate() {
    mytransform->Rotate(rotateSpeed);
    // The direction is added without a time factor, so it is the distance covered in one physics
    // step.
    if (throwing)
        mytransform->Translate(direction);
}

void CorvusShuriken::Setup(engine::Vector2 dir, float speed, float bulletDamage,
                           std::span<const std::any> args) {
    Bullet::Setup(dir, speed, bulletDamage);
    throwing = !args.empty() && std::any_cast<bool>(args[0]);
    if (wing)
        wing->gameObject()->SetActive(throwing);
    if (!throwing)
        return;
    if (trail)
        trail->Clear();
    if (wing)
        wing->setLocalScale(kWingScale);
    if (wingTrail)
        wingTrail->Clear();
}

void CorvusShuriken::HitEnemy(EnemyFace* /*enemy*/) {
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, mytransform->position()),
                              kShurikenExplodeTime);
    if (throwing) {
        if (MatchFace* match = MatchFace::Current())
            match->RemoveBullet(this);
        else
            pool->ReturnBullet(this, 0);
    } else {
        // Ends a Throw that is still waiting, so a blade spent in the ring does not also launch a
        // thrown one.
        StopAllRoutines();
        gameObject()->SetActive(false);
        if (shipCorvus)
            shipCorvus->ShurikenHitEnemy();
    }
    // Cleared last, because the choice above depends on it.
    throwing = false;
}

void CorvusShuriken::Shoot(ShipCorvus* owner) {
    shipCorvus = owner;
    // Turns degrees per second into degrees per physics step: with a step of 0.02 s, 350 becomes
    // 7.
    rotateSpeed = engine::Time::fixedDeltaTime() * kSpinPerSecond;
}

void CorvusShuriken::ReadyToThrow(float warningTime, float delay, engine::Vector2 /*dir*/, float speed,
                                  float damage) {
    StartRoutine(Throw(warningTime, delay, speed, damage));
}

engine::Routine CorvusShuriken::Throw(float warningTime, float delay, float speed, float thrownDamage) {
    if (wing) {
        wing->gameObject()->SetActive(true);
        wing->setLocalScale({0, 0, 1});
        engine::Tweens::Scale(wing, kWingScale, warningTime);
    }
    // Normalizing keeps the blade on its own side of the ring's centre while it is drawn in to 0.1
    // from it.
    engine::Tweens::LocalMove(mytransform, mytransform->localPosition().normalized() * kThrowPull,
                              warningTime)
        .SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(warningTime + delay);
    // The blade's own object name picks what to spawn, so the name must match an entry under that
    // path.
    engine::GameObject* object = Pooling::Instance()->SpawnObject(gameObject()->name(), "Bullets/");
    auto* thrown = object->GetComponent<CorvusShuriken>();
    thrown->myTransform()->setPosition(mytransform->position());
    const std::any thrownBlade[] = {true};
    thrown->Setup({0, 1}, speed, thrownDamage, thrownBlade);
    gameObject()->SetActive(false);
}

void CorvusShuriken::CancelThrow(float distanceToCenter) {
    StopAllRoutines();
    if (wing)
        wing->gameObject()->SetActive(false);
    // With a speed-based tween, 15 is units per second and not a duration: going from 0.1 out to
    // 1.6 takes 0.1 s.
    engine::Tweens::LocalMove(mytransform, mytransform->localPosition().normalized() * distanceToCenter,
                              kCancelSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}
