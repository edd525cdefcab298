/*
 * A missile flies in one of two ways, chosen by nonTarget: straight by the Bullet step, or steered
 * by its Seeking component after Shoot has been given a target. Every ending hides the trail,
 * halts the seeking and returns the object to the pool under its own name, so the name must stay
 * the pool's key.
 */
#include "arena/HeatSeekingMissile.h"

#include "arena/EnemyFace.h"
#include "arena/Seeking.h"
#include "core/Pooling.h"
#include "data/content/Formula.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TrailRenderer.h"

namespace {
constexpr float kHomingTime = 3;
constexpr float kExplosionTime = 1.5f;
constexpr const char* kSplashExplosion = "SpitfireMissleExplode";
} // namespace

void HeatSeekingMissile::Awake() {
    Bullet::Awake();
    seeking = GetComponent<Seeking>();
    if (!trail)
        trail = GetComponent<engine::TrailRenderer>();
    ShowTrail(false);
}

void HeatSeekingMissile::ShowTrail(bool show) {
    if (!trail)
        return;
    trail->setEnabled(show);
    // Old points are dropped, or a reused missile would draw a streak from where its last flight
    // ended.
    if (show)
        trail->Clear();
}

void HeatSeekingMissile::SetDamage(int shipLevel, float damageMultiply) {
    damage = baseDamage * Formula::GetShipUpgradeModifier(shipLevel) * damageMultiply;
}

void HeatSeekingMissile::Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration,
                               bool splashDamage) {
    timeLife = kHomingTime;
    ShowTrail(true);
    doSplashDamage = splashDamage;
    // Without a target nonTarget is left as it was, so a plain missile keeps flying straight by
    // the step from Setup.
    if (!target || !seeking)
        return;
    nonTarget = false;
    // Ends any seeking left from an earlier flight before the new one starts.
    seeking->Cancel();
    seeking->TargetSeeking(target, rotateSpeed, speed, initDirection, true, acceleration, 0);
}

void HeatSeekingMissile::FixedUpdate() {
    if (nonTarget)
        Bullet::FixedUpdate();
    // Homing has a time limit: 3 s is about 150 steps of 0.02 s. Crossing zero sets stopSeeking
    // once, since later steps fail the outer test.
    if (timeLife > 0) {
        timeLife -= engine::Time::fixedDeltaTime();
        if (timeLife <= 0 && seeking)
            seeking->stopSeeking = true;
    }
}

void HeatSeekingMissile::OnBecameInvisible() {
    // A homing missile that leaves the screen keeps homing; only a plain one is done.
    if (nonTarget && gameObject()->activeInHierarchy())
        ReturnOffScreen();
}

void HeatSeekingMissile::ReturnOffScreen() {
    ShowTrail(false);
    if (seeking)
        seeking->stopSeeking = true;
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void HeatSeekingMissile::LeaveScreen(engine::RoutineHandle& turning) {
    // An inactive missile is already back in the pool and must not be returned twice.
    if (!gameObject()->activeInHierarchy())
        return;
    StopRoutine(turning);
    ShowTrail(false);
    if (seeking)
        seeking->Cancel();
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void HeatSeekingMissile::HitEnemy(EnemyFace* enemy) {
    // Back to plain flight for the next use; only a Shoot with a target switches homing on again.
    nonTarget = true;
    ShowTrail(false);
    const engine::Vector3 position = mytransform->position();
    std::string_view explosion = bullletExplodeName;
    // Splash needs a real enemy: the dummy target passes null, so a miss shows just the ordinary
    // explosion.
    if (enemy && doSplashDamage) {
        // The enemy hit takes its damage through its own hit handling.
        engine::Physics2D::OverlapCircleAll(position, splashRange, splashHits_, enemyMask);
        for (engine::Collider2D* collider : splashHits_)
            if (auto* other = collider->GetComponent<EnemyFace>(); other && other != enemy)
                other->TakeDamage(damage);
        explosion = kSplashExplosion;
    }
    Pooling* pool = Pooling::Instance();
    // The explosion is spawned at once and goes back after 1.5 s, whereas the missile itself is
    // returned with no delay.
    pool->ReturnObject(explosion, pool->SpawnObject(explosion, position, true, "Effects/"), kExplosionTime);
    pool->ReturnObject(gameObject()->name(), gameObject(), 0);
    if (seeking)
        seeking->Cancel();
}
