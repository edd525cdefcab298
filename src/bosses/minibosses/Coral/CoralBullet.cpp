/*
 * Stops the shot's routines before it leaves play off screen.
 */
#include "bosses/minibosses/Coral/CoralBullet.h"

#include "enemies/EnemyBullet.h"

void CoralBullet::OnBecameInvisible() {
    StopAllRoutines();
    EnemyBullet::Leave(*this);
}
