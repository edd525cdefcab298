/*
 * Turns the "ShootAttack3" animation event into a ShotAttack3 call, ignored while behavior is
 * null.
 */
#include "bosses/MiniBossYellowAnimCatcher.h"

#include "bosses/MiniBossYellowBihavior.h"

void MiniBossYellowAnimCatcher::Awake() {
    OnAnimationEvent("ShootAttack3", [this](const engine::AnimationEvent&) {
        if (behavior)
            behavior->ShotAttack3();
    });
}
