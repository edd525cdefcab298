/*
 * Passes the "ShootAttack1" animation event on to the behaviour, when one is set.
 */
#include "enemies/LiteVoxAnimCatcher.h"

#include "enemies/GravoxElite.h"

void LiteVoxAnimCatcher::Awake() {
    OnAnimationEvent("ShootAttack1", [this](const engine::AnimationEvent&) {
        if (behavior)
            behavior->ShootAttack1();
    });
}
