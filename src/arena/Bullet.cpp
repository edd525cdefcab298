/*
 * Setup turns a speed into a fixed displacement, FixedUpdate adds it on each physics step, and
 * HitEnemy ends the flight. Since bullets are pooled, state from the last flight has to be cleared
 * on reuse.
 */
#include "arena/Bullet.h"

#include "arena/MatchFace.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void Bullet::Awake() {
    mytransform = transform();
    boxCollider = GetComponent<engine::BoxCollider2D>();
    spr = GetComponent<engine::SpriteRenderer>();
}

void Bullet::FixedUpdate() {
    engine::Vector3 p = mytransform->position() + direction;
    if (isFloating)
        p += engine::Vector3::down() * (floatSpeed * engine::Time::fixedDeltaTime());
    mytransform->setPosition(p);
}

void Bullet::Setup(engine::Vector2 dir, float speed, float bulletDamage, std::span<const std::any> /*args*/) {
    isFloating = false;
    // Time is already multiplied in here, so FixedUpdate must not do it again: speed 10 with a
    // 0.02 s step moves 0.2 per step.
    const engine::Vector2 step = dir * (speed * engine::Time::fixedDeltaTime());
    direction = {step.x, step.y, 0};
    damage = bulletDamage;
}

void Bullet::HitEnemy(EnemyFace* /*enemy*/) {
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(bullletExplodeName, mytransform->position()), 0.5f);
    // A running match takes the bullet back itself; without one it goes directly to the pool.
    if (MatchFace* match = MatchFace::Current())
        match->RemoveBullet(this);
    else
        pool->ReturnBullet(this, 0);
}

void Bullet::Floating(bool floating, float speed) {
    isFloating = floating;
    floatSpeed = speed;
}

void Bullet::OnBecameInvisible() {
    isFloating = false;
}
