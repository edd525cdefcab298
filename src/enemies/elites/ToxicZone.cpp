/*
 * Carries a toxic area through its stages by switching ring, effect and collider together in Show:
 * the ring alone as a warning, then effect and collider as the live zone, then nothing. A caller
 * either places it with SpawnAlertZone and later calls ToxicExplode, or uses StartFloating, which
 * can chain the explosion itself. Both ways run ToxicZoneExplode, which ends in Destroy and so in
 * the pool. The explosion leaves `floating` alone, so a drifting zone keeps drifting while live.
 */
#include "enemies/elites/ToxicZone.h"

#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"

void ToxicZone::Awake() {
    Bullet::Awake();
    if (!circleCollider)
        circleCollider = GetComponent<engine::CircleCollider2D>();
    if (circleCollider)
        circleCollider->setEnabled(false);
}

void ToxicZone::FixedUpdate() {
    if (!floating)
        return;
    const engine::Vector3 p = mytransform->position();
    mytransform->setPosition({p.x + floatDirection.x, p.y + floatDirection.y, 0});
}

void ToxicZone::HitEnemy(EnemyFace* /*enemy*/) {}

void ToxicZone::Show(bool ring, bool effect, bool live) {
    if (circleCollider)
        circleCollider->setEnabled(live);
    if (markingRing)
        markingRing->SetActive(ring);
    if (explodeEffect)
        explodeEffect->SetActive(effect);
}

void ToxicZone::SpawnAlertZone() {
    Show(true, false, false);
    floating = false;
}

void ToxicZone::StartFloating(engine::Vector2 dir, float speed, bool explode, float explodeAfter,
                              float timeDestroy) {
    // Scaled to one physics step here, so FixedUpdate only adds it: speed 3 with a step of 0.02 s
    // gives 0.06 units per step for a `dir` of length 1.
    floatDirection = dir * (speed * engine::Time::fixedDeltaTime());
    Show(true, false, false);
    floating = true;
    if (explode)
        StartRoutine(ToxicZoneExplode(timeDestroy, explodeAfter));
}

void ToxicZone::ToxicExplode(float timeDestroy) {
    StartRoutine(ToxicZoneExplode(timeDestroy, 0));
}

engine::Routine ToxicZone::ToxicZoneExplode(float timeDestoy, float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    Show(false, true, true);
    // Exactly 0 asks for the effect's own duration; without an effect or particle system the zone
    // lives 1.5 s.
    if (timeDestoy == 0) {
        auto* particles = explodeEffect ? explodeEffect->GetComponent<engine::ParticleSystem>() : nullptr;
        timeDestoy = particles ? particles->duration : kDefaultLife;
    }
    co_await engine::WaitForSeconds(timeDestoy);
    Destroy();
}

void ToxicZone::DestroyToxicZone() {
    // A zone that is already inactive is left alone, so it is not handed to the pool a second
    // time.
    if (gameObject()->activeInHierarchy())
        Destroy();
}

void ToxicZone::Destroy() {
    floating = false;
    Show(false, false, false);
    // Also drops an explosion still waiting out its delay, which would otherwise switch the parked
    // zone live.
    StopAllRoutines();
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}
