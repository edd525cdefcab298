/*
 * Plays out one shot of a stone: an attack sets the acceleration and starts Fire, which charges,
 * shoots and finally hides the stone. Being inactive is what marks it as free for the ring to show
 * again, so each path through Fire has to end there.
 */
#include "bosses/minibosses/Magbolt/MagboltStone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/BaseShot.h"

void MagboltStone::FixedUpdate() {
    // Sets the world rotation, which cancels the turn inherited from the ring.
    transform()->setRotationZ(0);
}

void MagboltStone::Attack1(float accel) {
    lockOnShot->accelerationSpeed = accel;
    StartRoutine(Fire(lockOnShot, true));
}

void MagboltStone::Attack2(float accel) {
    spreadShot->accelerationSpeed = accel;
    StartRoutine(Fire(spreadShot, true));
}

void MagboltStone::UltimateAttack(float accel) {
    circleShot->accelerationSpeed = accel;
    StartRoutine(Fire(circleShot, false));
}

engine::Routine MagboltStone::Fire(engine::BaseShot* shot, bool dispart) {
    if (chargeEffect) {
        // Off first, so an effect that is still showing is enabled afresh.
        chargeEffect->SetActive(false);
        chargeEffect->SetActive(true);
    }
    co_await engine::WaitForSeconds(kChargeTime);
    if (chargeEffect)
        chargeEffect->SetActive(false);
    shot->Shot();
    if (!dispart) {
        gameObject()->SetActive(false);
        co_return;
    }
    // The stone stays up until the shot has finished, and only then plays its dispart clip.
    co_await engine::WaitWhile([shot] { return shot->shooting(); });
    StoneDispart();
}

void MagboltStone::StoneDispart() {
    if (animator)
        animator->SetTrigger("Disappear");
    StartRoutine(Dispart());
}

engine::Routine MagboltStone::Dispart() {
    co_await engine::WaitForSeconds(dispartClip.length);
    gameObject()->SetActive(false);
}
