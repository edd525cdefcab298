/*
 * Reports to the owner's callback, if one is set, when an object tagged Ship enters or leaves the
 * area.
 */
#include "enemies/elites/SlowZone.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

void SlowZone::Tell(bool inside) const {
    if (_actShipCollision)
        _actShipCollision(inside);
}

void SlowZone::OnBecameInvisible() {
    StopAllRoutines();
    gameObject()->SetActive(false);
}

void SlowZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->CompareTag("Ship"))
        Tell(true);
}

void SlowZone::OnTriggerExit2D(engine::Collider2D* other) {
    if (other->gameObject()->CompareTag("Ship"))
        Tell(false);
}

// Sent even if no ship was inside, so the callback has to accept a false without an earlier true.
void SlowZone::OnDisable() {
    Bullet::OnDisable();
    Tell(false);
}
