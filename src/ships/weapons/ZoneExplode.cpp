/*
 * Leaving view switches the object off and stops its routines.
 */
#include "ships/weapons/ZoneExplode.h"

#include "engine/object/GameObject.h"

void ZoneExplode::OnBecameInvisible() {
    gameObject()->SetActive(false);
    StopAllRoutines();
}
