/*
 * Both ways a shot can end are handed to the helpers shared through EnemyBullet.
 */
#include "bosses/DarkValiant/DarkValiantBullet.h"

#include "enemies/EnemyBullet.h"

void DarkValiantBullet::HitEnemy(EnemyFace* /*enemy*/) {
    EnemyBullet::ExplodeAndLeave(*this, kExplodeParkDelay);
}

void DarkValiantBullet::OnBecameInvisible() {
    EnemyBullet::Leave(*this);
}
