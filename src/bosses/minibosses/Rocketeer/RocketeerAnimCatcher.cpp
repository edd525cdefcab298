/*
 * Registers a handler for each of four animation event names on waking and passes them on to the
 * behaviour, with the event's integer as launcher index where one is needed. Without a behaviour
 * the events are ignored.
 */
#include "bosses/minibosses/Rocketeer/RocketeerAnimCatcher.h"

#include "bosses/minibosses/Rocketeer/RocketeerBehavior.h"

void RocketeerAnimCatcher::Awake() {
    OnAnimationEvent("ShootBothAoe", [this](const engine::AnimationEvent&) { ShootBothAoe(); });
    OnAnimationEvent("ShootAoeRocket",
                     [this](const engine::AnimationEvent& event) { ShootAoeRocket(event.intParameter); });
    OnAnimationEvent("Attack2Finish", [this](const engine::AnimationEvent&) { Attack2Finish(); });
    OnAnimationEvent("ShootHomingMissile",
                     [this](const engine::AnimationEvent& event) { ShootHomingMissile(event.intParameter); });
}

// One event launches from both 0 and 1, so it uses up two rockets of the salvo's count.
void RocketeerAnimCatcher::ShootBothAoe() {
    ShootAoeRocket(0);
    ShootAoeRocket(1);
}

void RocketeerAnimCatcher::ShootAoeRocket(int index) {
    if (behavior)
        behavior->ShootAoeMissile(index);
}

void RocketeerAnimCatcher::Attack2Finish() {
    if (behavior)
        behavior->salvoEnd.Raise();
}

void RocketeerAnimCatcher::ShootHomingMissile(int index) {
    if (behavior)
        behavior->ShootHomingMissile(index);
}
