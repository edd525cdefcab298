/*
 * Forwards accepted damage and the breaking of a part to the behaviour given to Init.
 */
#include "bosses/framework/BossHitBox.h"

#include "bosses/framework/MobBehavior.h"

void BossHitBox::Init(MobBehavior* behavior) {
    mobBehavior = behavior;
    SetSimulated(true);
    invulnerable = true;
    isBroken = false;
    inScreen = true;
}

void BossHitBox::TakeDamage(float damage) {
    if (!TakesDamage())
        return;
    HitFlash();
    if (mobBehavior)
        mobBehavior->TakeDamage(damage);
}

void BossHitBox::HitBoxExplode() {
    if (hitBoxType == HitBoxType::Vunerable)
        SetSimulated(false);
    // Set before the behaviour is told, so damage arriving during HitBoxBroken is already dropped.
    isBroken = true;
    if (mobBehavior)
        mobBehavior->HitBoxBroken(vulnerablePart, this);
}
