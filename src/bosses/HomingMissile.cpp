/*
 * Returns a missile that leaves the view, unless it is already inactive.
 */
#include "bosses/HomingMissile.h"

#include "engine/object/GameObject.h"

void HomingMissile::OnBecameInvisible() {
    if (gameObject()->activeInHierarchy())
        ReturnOffScreen();
}
