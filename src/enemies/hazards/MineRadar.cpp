/*
 * Turns the ship's entry into the circle into a single TriggerMine call, then switches the circle
 * off until EnableCollider is called.
 */
#include "enemies/hazards/MineRadar.h"

#include "enemies/hazards/CreepMine.h"

#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

void MineRadar::OnTriggerEnter2D(engine::Collider2D* other) {
    // Testing enabled() drops a contact that arrives after the circle was switched off.
    if (!other->gameObject()->CompareTag("Ship") || !circleCollider || !circleCollider->enabled())
        return;
    if (CreepMine* mine = creepMine.get())
        mine->TriggerMine();
    DisableCollider();
}

void MineRadar::EnableCollider() {
    if (circleCollider)
        circleCollider->setEnabled(true);
}

void MineRadar::DisableCollider() {
    if (circleCollider)
        circleCollider->setEnabled(false);
}
