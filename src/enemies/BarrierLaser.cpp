/*
 * A wall that stops at contact: a bullet is told it hit something and the ship is hit, but the
 * laser itself loses no health.
 */
#include "enemies/BarrierLaser.h"

#include "enemies/Barrier.h"

#include "match/GameController.h"
#include "ships/Bullet.h"
#include "ships/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

void BarrierLaser::Start() {
    BaseEnemy::Start();
    lineRenderer = GetComponent<engine::LineRenderer>();
    boxCollider2D = GetComponent<engine::BoxCollider2D>();
}

// On screen or not: a laser is a wall, not a target.
void BarrierLaser::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (Bullet* bullet = hit->GetComponent<Bullet>())
            bullet->HitEnemy(this);
    } else if (hit->CompareTag("Ship")) {
        // Without a running match or a player ship the touch has no effect.
        if (GameController* match = GameController::Instance(); match && match->PlayerShip())
            match->PlayerShip()->ShipGetHit();
    }
}

// Empty in place of the base's hit sequence, so no flash, explosion or kill follows from a hit.
void BarrierLaser::TakeDamage(float /*damage*/) {}

// The base would set inScreen here; the laser keeps it false, and its own contact handler does not
// ask for it.
void BarrierLaser::OnBecameVisible() {
    inScreen = false;
}

void BarrierLaser::OnBecameInvisible() {
    inScreen = false;
}

void BarrierLaser::Init(Barrier* first, Barrier* second) {
    barrier1 = first;
    barrier2 = second;
}
