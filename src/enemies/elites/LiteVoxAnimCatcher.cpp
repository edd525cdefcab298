/*
 * Passes the throw clip's ShootAttack1 event on to the elite, if behavior is set.
 */
#include "enemies/elites/LiteVoxAnimCatcher.h"

#include "enemies/elites/GravoxElite.h"

void LiteVoxAnimCatcher::Awake() {
    OnAnimationEvent("ShootAttack1", [this](const engine::AnimationEvent&) {
        if (behavior)
            behavior->ShootAttack1();
    });
}
