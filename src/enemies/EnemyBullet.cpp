/*
 * Routes a hit, a shot and leaving the view into two static helpers that other bullet classes can
 * call too. Both helpers ignore an inactive bullet, so a repeated event does nothing more.
 */
#include "enemies/EnemyBullet.h"

#include "arena/MatchFace.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace {
constexpr float kEnemyBulletExplodeParkDelay = 0.5f;
}

void EnemyBullet::HitEnemy(EnemyFace* /*enemy*/) {
    ExplodeAndLeave(*this, kEnemyBulletExplodeParkDelay);
}

void EnemyBullet::OnBecameInvisible() {
    Bullet::OnBecameInvisible();
    Leave(*this);
}

// Both bullets are spent: the projectile handles its own hit first, then this one explodes. No
// enemy is involved, hence the null arguments.
void EnemyBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other->gameObject()->CompareTag("Bullet") || !gameObject()->activeInHierarchy())
        return;
    if (Bullet* projectile = other->gameObject()->GetComponent<Bullet>())
        projectile->HitEnemy(nullptr);
    HitEnemy(nullptr);
}

// The explosion is placed before Leave, while the bullet still holds its position in play.
void EnemyBullet::ExplodeAndLeave(Bullet& bullet, float explodeParkDelay) {
    if (!bullet.gameObject()->activeInHierarchy())
        return;
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(
        pool->SpawnBulletExplode(bullet.bullletExplodeName, bullet.myTransform()->position()),
        explodeParkDelay);
    Leave(bullet);
}

void EnemyBullet::Leave(Bullet& bullet) {
    if (!bullet.gameObject()->activeInHierarchy())
        return;
    if (MatchFace* match = MatchFace::Current())
        match->RemoveEnemyBullet(&bullet);
    else
        Pooling::Instance()->ReturnBullet(&bullet, 0);
}
