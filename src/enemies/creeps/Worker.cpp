#include "enemies/creeps/Worker.h"

#include "engine/object/GameObject.h"

void Worker::Start() {
    Creep::Start();
    bulletName = "EnemyBullet";
}

void Worker::Action(ActionArgs args) {
    Creep::Action(args);
    FollowOrder(args, fxCharge);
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
