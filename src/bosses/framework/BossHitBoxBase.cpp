/*
 * Wires a hit box to its physics body, health bar and flash. Awake finds the bar by child order,
 * while Start picks the flash by name from hitRenderers, which must be filled by then.
 */
#include "bosses/framework/BossHitBoxBase.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kHitBoxFlashAlpha = 0.5f;
}

void BossHitBoxBase::Awake() {
    BaseEnemy::Awake();
    rigidBody2D = GetComponent<engine::Rigidbody2D>();
    // Without alwaysOn the part stays out of contacts until SetSimulated(true).
    SetSimulated(alwaysOn);
    // The bar must be the first child and its fill the bar's first child.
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
            // Transparent until a hit.
            renderer->color.a = 0;
            flashRenderer = renderer;
        }
}

void BossHitBoxBase::OnTriggerEnter2D(engine::Collider2D* other) {
    // Unlike a plain body, a hit box counts hits before it has been seen on screen.
    HandleContact(other);
}

void BossHitBoxBase::SetSimulated(bool simulated) {
    if (rigidBody2D)
        rigidBody2D->setSimulated(simulated);
}

bool BossHitBoxBase::simulated() const {
    return rigidBody2D && rigidBody2D->simulated();
}
