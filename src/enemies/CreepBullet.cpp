#include "enemies/CreepBullet.h"

#include "enemies/EnemyBullet.h"

namespace {
constexpr float kExplodeParkDelay = 1;
}

void CreepBullet::HitEnemy(EnemyFace* /*enemy*/) {
    EnemyBullet::ExplodeAndLeave(*this, kExplodeParkDelay);
}

void CreepBullet::OnBecameInvisible() {
    Bullet::OnBecameInvisible();
    EnemyBullet::Leave(*this);
}
