/*
 * Turns the wave's orders into the shared creep actions: shot orders run the straight shot with
 * fxCharge, and a dive plays its animation until ActionEnd.
 */
#include "enemies/Worker.h"

#include "engine/object/GameObject.h"

void Worker::Start() {
    Creep::Start();
    bulletName = "EnemyBullet";
}

void Worker::Action(ActionArgs args) {
    Creep::Action(args);
    // An order without a readable action type counts as Retreat and does nothing here.
    switch (FirstArgAs<ActionType>(args).value_or(ActionType::Retreat)) {
    case ActionType::Shoot:
    case ActionType::ShootFree:
    case ActionType::AimShoot:
        StartRoutine(StraightShot(fxCharge));
        break;
    case ActionType::Dive:
        PlayDiveAnimation();
        break;
    case ActionType::Stalk:
    case ActionType::Retreat:
        break;
    }
}

void Worker::ActionEnd(ActionArgs args) {
    Creep::ActionEnd(args);
    EndDiveAnimation(args);
}

void Worker::Die(bool killed) {
    Creep::Die(killed);
    // Also when no shot was under way, so the shoot behaviour is never left blocked.
    CancelShot(fxCharge);
}
