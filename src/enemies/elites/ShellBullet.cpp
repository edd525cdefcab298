/*
 * Explodes the bullet once it passes a limit just inside the screen edge, and on the way makes the
 * objects tagged Bullet that it touches take their own hit while it flies on. Going out of view
 * takes it away without an explosion.
 */
#include "enemies/elites/ShellBullet.h"

#include "enemies/EnemyBullet.h"

#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <cmath>

void ShellBullet::Awake() {
    Bullet::Awake();
    // The margin moves the limit inwards: a half-width of 3 gives 2.85.
    xEdge = Static::MaxX() - kEdgeMargin;
    yEdge = Static::MaxY() - kEdgeMargin;
}

void ShellBullet::FixedUpdate() {
    const engine::Vector3 p = mytransform->position();
    if (std::fabs(p.x) > xEdge || std::fabs(p.y) > yEdge)
        HitEnemy(nullptr);
}

void ShellBullet::HitEnemy(EnemyFace* /*enemy*/) {
    // Its explosion is an effect: it comes from the explosion store, not the bullet store.
    EnemyBullet::ExplodeAndLeave(*this, kExplodeParkDelay);
}

void ShellBullet::OnBecameInvisible() {
    StopAllRoutines();
    EnemyBullet::Leave(*this);
}

void ShellBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other->gameObject()->CompareTag("Bullet") || !gameObject()->activeInHierarchy())
        return;
    if (Bullet* projectile = other->gameObject()->GetComponent<Bullet>())
        projectile->HitEnemy(nullptr);
}
