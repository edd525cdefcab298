/*
 * Both ways out of play defer to EnemyBullet's shared helpers, a hit adding an explosion parked
 * after one second.
 */
#include "enemies/CreepBullet.h"

#include "enemies/EnemyBullet.h"

namespace {
constexpr float kCreepBulletExplodeParkDelay = 1;
}

void CreepBullet::HitEnemy(EnemyFace* /*enemy*/) {
    EnemyBullet::ExplodeAndLeave(*this, kCreepBulletExplodeParkDelay);
}

void CreepBullet::OnBecameInvisible() {
    Bullet::OnBecameInvisible();
    EnemyBullet::Leave(*this);
}
