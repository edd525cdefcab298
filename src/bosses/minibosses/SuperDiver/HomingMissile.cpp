/*
 * Returns a missile that leaves the screen, unless it is already inactive.
 */
#include "bosses/minibosses/SuperDiver/HomingMissile.h"

#include "engine/object/GameObject.h"

void HomingMissile::OnBecameInvisible() {
    if (gameObject()->activeInHierarchy())
        ReturnOffScreen();
}
