/*
 * Passes the clip event ShootAttack3 on to the behaviour, and drops it while none is linked.
 */
#include "bosses/minibosses/Yellow/MiniBossYellowAnimCatcher.h"

#include "bosses/minibosses/Yellow/MiniBossYellowBihavior.h"

void MiniBossYellowAnimCatcher::Awake() {
    OnAnimationEvent("ShootAttack3", [this](const engine::AnimationEvent&) {
        if (behavior)
            behavior->ShotAttack3();
    });
}
