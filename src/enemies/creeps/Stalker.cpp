/*
 * Runs Creep's handling first at each step, then adds its own: rotation reset on enable, dive
 * animation ended with the action, charge cancelled and animator flag cleared at death.
 */
#include "enemies/creeps/Stalker.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

void Stalker::Start() {
    Creep::Start();
    bulletName = "EnemyBullet";
}

void Stalker::OnEnable() {
    Creep::OnEnable();
    mytransform->setLocalEulerAngles({0, 0, 0});
}

void Stalker::ActionEnd(ActionArgs args) {
    Creep::ActionEnd(args);
    EndDiveAnimation(args);
}

void Stalker::Die(bool killed) {
    Creep::Die(killed);
    CancelShot(fxCharge);
    TriggerAnim(false);
}

void Stalker::TriggerAnim(bool trigger) {
    if (animator)
        animator->SetBool("1", trigger);
}
