/*
 * Cycles a shield through up, broken and restoring. A contact with a bullet or an enemy leads to
 * ShieldBreak, which turns the collider off and starts the cool-down; Update counts that down,
 * calls RestoreShield and fades the sprite in. The collider comes back only at the end of the
 * fade, so a shield that is still appearing blocks nothing.
 */
#include "ships/weapons/CryOIceShield.h"

#include "arena/Bullet.h"

#include "arena/EnemyFace.h"
#include "core/Pooling.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kUpAlpha = 0.95f;
}

void CryOIceShield::Awake() {
    myTransform = transform();
}

void CryOIceShield::Start() {
    SetCollider(false);
    SetAlpha(0);
    coolDowning = false;
}

void CryOIceShield::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (spriteRenderer)
        spriteRenderer->color.a = alpha;
}

void CryOIceShield::SetCollider(bool on) {
    if (boxCollider)
        boxCollider->setEnabled(on);
}

void CryOIceShield::RestoreShield() {
    coolDowning = false;
    // The fade is taken out of the cool-down so that both together fill coolDownRate: with 15 and
    // 1 the shield is down for 14 s and then fades in for about one more.
    coolDownTime = coolDownRate - defaultRestoreTime;
    restoreRate = 1 / defaultRestoreTime;
    SetAlpha(0);
    SetCollider(false);
    shieldRestoring = true;
}

void CryOIceShield::Update() {
    const float dt = engine::Time::deltaTime();
    if (coolDowning) {
        coolDownTime -= dt;
        if (coolDownTime <= 0)
            RestoreShield();
    }
    // Tested after the cool-down, so the fade starts in the same frame in which RestoreShield is
    // called.
    if (shieldRestoring) {
        SetAlpha(alpha_ + restoreRate * dt);
        // The shield counts as up slightly before full alpha, then jumps to 1.
        if (alpha_ >= kUpAlpha) {
            SetCollider(true);
            shieldRestoring = false;
            SetAlpha(1);
        }
    }
}

void CryOIceShield::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts of the step that broke it come after the break: one contact per cycle.
    if (!boxCollider || !boxCollider->enabled())
        return;
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (auto* bullet = hit->GetComponent<Bullet>(); bullet && !bullet->inPool)
            bullet->HitEnemy(nullptr);
        ShieldBreak();
    } else if (hit->CompareTag("Enemy")) {
        if (auto* enemy = hit->GetComponent<EnemyFace>())
            enemy->TakeDamage(damage);
        ShieldBreak();
    }
}

void CryOIceShield::ShieldBreak() {
    coolDowning = true;
    coolDownTime = coolDownRate - defaultRestoreTime;
    SetAlpha(0);
    SetCollider(false);
    Pooling* pool = Pooling::Instance();
    pool->ReturnBulletExplode(pool->SpawnBulletExplode(shieldBreakEffectName, myTransform->position()), 1);
}
