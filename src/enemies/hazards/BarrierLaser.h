#pragma once

#include "enemies/BaseEnemy.h"

class Barrier;

namespace engine {
class LineRenderer;
}

// A laser of an obstacle group, a link between two nodes or an arm: it kills the ship on contact and
// swallows the player's bullets without taking damage. It never counts as an enemy on screen.
class BarrierLaser : public BaseEnemy {
public:
    engine::Ref<Barrier> barrier1;
    engine::Ref<Barrier> barrier2;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void TakeDamage(float damage) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    // A link follows its two nodes while either slides.
    void LateUpdate() override;

    void Init(Barrier* first, Barrier* second);
};
