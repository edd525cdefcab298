/*
 * Takes one blast from warning to pool. ShowWarning arms a flag, a timer or a direct call starts
 * the blast, and Blast keeps the collider in the state of that flag for explodeTime before the
 * object is returned.
 */
#include "bosses/minibosses/ExplodeZone.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CircleCollider2D.h"

namespace {
constexpr const char* kSelfDestruct = "Explode";
}

void ExplodeZone::Awake() {
    Bullet::Awake();
    SetColliderOn(false);
}

void ExplodeZone::ShowWarning(engine::Vector3 position) {
    transform()->setPosition(position);
    if (warningRing)
        warningRing->SetActive(true);
    if (explodeEffect)
        explodeEffect->SetActive(false);
    enableCollider = true;
}

void ExplodeZone::SelfDestruct(float time) {
    Invoke(kSelfDestruct, time, [this] { Explode(); });
}

void ExplodeZone::Explode(engine::Vector3 position) {
    transform()->setPosition(position);
    // Clearing the flag makes this blast harmless; it stays cleared until ShowWarning sets it
    // again.
    enableCollider = false;
    Explode();
}

void ExplodeZone::Explode() {
    // Drops a timer still pending, so a zone set off early does not explode again once it is back
    // in the pool.
    CancelInvoke(kSelfDestruct);
    if (warningRing)
        warningRing->SetActive(false);
    StartRoutine(Blast());
}

engine::Routine ExplodeZone::Blast() {
    if (explodeEffect)
        explodeEffect->SetActive(true);
    SetColliderOn(enableCollider);
    co_await engine::WaitForSeconds(explodeTime);
    SetColliderOn(false);
    if (explodeEffect)
        explodeEffect->SetActive(false);
    Pooling::Instance()->ReturnObject(gameObject()->name(), gameObject(), 0);
}

void ExplodeZone::SetColliderOn(bool on) {
    if (circleCollider)
        circleCollider->setEnabled(on);
}
