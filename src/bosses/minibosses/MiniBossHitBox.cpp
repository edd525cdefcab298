/*
 * Keeps the health of one part and reports to the behaviour that armed it. Init fills the health
 * and leaves the part invulnerable until the behaviour lifts that. A hit then either shortens the
 * bar or breaks the part, which can end the phase.
 */
#include "bosses/minibosses/MiniBossHitBox.h"

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

// After the frame's moves and turns, so the bar is drawn level.
void MiniBossHitBox::LateUpdate() {
    if (healthBar && healthBar->activeSelf())
        healthBar->transform()->setRotationZ(0);
}

void MiniBossHitBox::Init(MinibossBehavior* behavior, float healthPoint) {
    mobBehavior = behavior;
    SetSimulated(true);
    isBroken = false;
    health.SetHealth(healthPoint);
    health.SetMaxHealth(healthPoint);
    maxHealth = healthPoint;
    invulnerable = true;
    inScreen = true;
    // A part armed with zero health, as ActiveInvulnerableHitBox does, is not given a bar.
    if (healthPoint > 0 && healthBar) {
        healthBar->SetActive(true);
        if (healthFill)
            healthFill->setLocalScale({1, 1, 1});
    }
}

void MiniBossHitBox::EnableHitBox() {
    SetSimulated(true);
    invulnerable = true;
}

void MiniBossHitBox::TakeDamage(float damage) {
    if (!TakesDamage())
        return;
    HitFlash();
    health.TakeDamage(damage);
    if (health.CurrentHealth() <= 0) {
        if (mobBehavior)
            mobBehavior->PlayEffect(mobBehavior->bossExplodeObject, transform()->position());
        if (hitBoxType == HitBoxType::Vunerable)
            SetSimulated(false);
        // Marked broken, with the bar hidden, before HitBoxBroken is called: that call can start
        // the next phase, and its Init may arm this same part again.
        isBroken = true;
        if (healthBar)
            healthBar->SetActive(false);
        if (mobBehavior) {
            mobBehavior->HealthDrop(damage);
            mobBehavior->HitBoxBroken(vulnerablePart, this);
        }
    } else if (healthFill) {
        // Reached only with health left: a part armed with 200 and down to 50 gets an x scale of
        // 0.25.
        healthFill->setLocalScale({health.CurrentHealth() / maxHealth, 1, 1});
    }
    if (mobBehavior)
        mobBehavior->TakeDamage(damage);
}
