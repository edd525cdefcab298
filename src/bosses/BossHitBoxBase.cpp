/*
 * Lets a part of a boss take hits: it picks up its rigidbody, health bar and flash sprite from its
 * own object, then turns trigger contacts into damage from bullets or a hit on the player's ship.
 */
#include "bosses/BossHitBoxBase.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "ships/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kHitBoxFlashAlpha = 0.5f;
}

void BossHitBoxBase::Awake() {
    BaseEnemy::Awake();
    rigidBody2D = GetComponent<engine::Rigidbody2D>();
    SetSimulated(alwaysOn);
    // The bar is found by position, not by name: the first child is the bar and the bar's first
    // child its fill, so the order of children matters.
    if (transform()->childCount() > 0) {
        healthBar = transform()->GetChild(0)->gameObject();
        if (healthBar->transform()->childCount() > 0)
            healthFill = healthBar->transform()->GetChild(0);
        healthBar->SetActive(false);
    }
    maxFlashAlpha = kHitBoxFlashAlpha;
}

void BossHitBoxBase::Start() {
    BaseEnemy::Start();
    for (const auto& renderer : hitRenderers)
        if (renderer && renderer->gameObject()->name() == "Flash") {
            // Starts fully transparent; if several renderers are named "Flash", the last one is
            // kept.
            renderer->color.a = 0;
            flashRenderer = renderer;
        }
}

void BossHitBoxBase::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (Bullet* bullet = hit->GetComponent<Bullet>()) {
            // Copied before HitEnemy, so nothing that call does to the bullet can change the
            // damage taken here.
            float bulletDamage = bullet->damage;
            bullet->HitEnemy(this);
            TakeDamage(bulletDamage);
        }
    } else if (hit->CompareTag("Ship")) {
        if (MatchFace* match = MatchFace::Current(); match && match->PlayerShip())
            match->PlayerShip()->ShipGetHit();
    }
}

void BossHitBoxBase::SetSimulated(bool simulated) {
    if (rigidBody2D)
        rigidBody2D->setSimulated(simulated);
}

bool BossHitBoxBase::simulated() const {
    return rigidBody2D && rigidBody2D->simulated();
}
