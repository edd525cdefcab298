#include "bosses/BossBullet.h"

#include "enemies/EnemyBullet.h"

void BossBullet::OnBecameInvisible() {
    StopAllRoutines();
    // Back to the bullet store, not just switched off: the store hands out only what it parked, so a
    // projectile merely deactivated would never be used again.
    EnemyBullet::Leave(*this);
}
