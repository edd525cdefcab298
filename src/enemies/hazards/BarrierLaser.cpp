/*
 * Keeps a beam stretched between two nodes and turns contacts into effects: a bullet is told that
 * it hit, and the ship is hit. Init stores the pair of nodes, Start finds the line and the box,
 * and LateUpdate reshapes both from the nodes' positions.
 */
#include "enemies/hazards/BarrierLaser.h"

#include "enemies/hazards/Barrier.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr float kWidth = 0.2f;
} // namespace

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
        if (MatchFace* match = MatchFace::Current(); match && match->PlayerShipFace())
            match->PlayerShipFace()->ShipGetHit();
    }
}

void BarrierLaser::TakeDamage(float /*damage*/) {}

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

void BarrierLaser::LateUpdate() {
    Barrier* a = barrier1.get();
    Barrier* b = barrier2.get();
    // Two resting nodes need no new shape, and a beam without a full pair of nodes has nothing to
    // follow.
    if (!a || !b || !(a->isMoving || b->isMoving))
        return;
    // Local positions fit only while the beam and both nodes share one parent, since the midpoint
    // is written back as the beam's own local position. Nodes at (0, 0) and (4, 0) put it at (2,
    // 0), with the line running from -2 to 2.
    const engine::Vector3 pa = a->transform()->localPosition();
    const engine::Vector3 pb = b->transform()->localPosition();
    engine::Transform* self = transform();
    self->setLocalPosition((pa + pb) * 0.5f);
    const float length = engine::Vector3::Distance(pa, pb);
    if (lineRenderer) {
        lineRenderer->SetPosition(0, {-length / 2, 0, 0});
        lineRenderer->SetPosition(1, {length / 2, 0, 0});
    }
    if (boxCollider2D)
        boxCollider2D->setSize({length, kWidth});
    Static::LookAtDirection2D(self, a->transform()->position());
}
