/*
 * Flies a missile in one of two ways, chosen by nonTarget: the Seeking component steers it, or the
 * plain bullet step moves it straight. Shoot hands it to Seeking when there is a target, and a hit
 * cancels the seeking and hands it back.
 */
#include "bosses/MegaSaw/DiveMissile.h"

#include "arena/Seeking.h"
#include "core/Pooling.h"
#include "enemies/EnemyBullet.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace {
constexpr float kDiveMissileExplosionParkDelay = 1.5f;
} // namespace

void DiveMissile::Awake() {
    BossBullet::Awake();
    seeking = GetComponent<Seeking>();
    ShowTrail(false);
}

void DiveMissile::FixedUpdate() {
    // With a target the homing moves it.
    if (nonTarget)
        Bullet::FixedUpdate();
}

void DiveMissile::HitEnemy(EnemyFace* /*enemy*/) {
    // An inactive missile has already left, so a second hit makes no second explosion.
    if (!gameObject()->activeInHierarchy())
        return;
    nonTarget = true;
    ShowTrail(false);
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(bullletExplodeName, mytransform->position(), true, "Effects/");
    pool->ReturnObject(bullletExplodeName, effect, kDiveMissileExplosionParkDelay);
    if (seeking)
        seeking->Cancel();
    EnemyBullet::Leave(*this);
}

void DiveMissile::OnBecameInvisible() {
    if (!gameObject()->activeInHierarchy())
        return;
    ShowTrail(false);
    if (seeking)
        seeking->Cancel();
    BossBullet::OnBecameInvisible();
}

void DiveMissile::Shoot(engine::Transform* target, engine::Vector3 initDirection, float acceleration) {
    ShowTrail(true);
    // Drops the points of the previous flight, which would otherwise join up with the launch
    // point.
    if (trail)
        trail->Clear();
    // Without a target or a Seeking component, nonTarget is left as it was.
    if (!target || !seeking)
        return;
    nonTarget = false;
    seeking->TargetSeeking(target, rotateSpeed, speed, initDirection, true, acceleration, 0);
}

void DiveMissile::ShowTrail(bool show) {
    if (trail)
        trail->setEnabled(show);
}
