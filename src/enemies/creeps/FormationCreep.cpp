/*
 * Answers a wave's order through FollowOrder or, for AimShoot, with a routine of its own:
 * AimedShot turns the body, waits until rotating is cleared, charges, fires along the body's
 * downward axis and turns back. Die calls CancelShot and sets the body upright again.
 */
#include "enemies/creeps/FormationCreep.h"

#include "arena/MatchFace.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

void FormationCreep::Start() {
    Creep::Start();
    bulletName = "EnemyBullet";
}

void FormationCreep::Action(ActionArgs args) {
    Creep::Action(args);
    // Unlike the common creep, these turn to aim an aimed shot at the ship.
    if (FirstArgAs<ActionType>(args) == ActionType::AimShoot)
        StartRoutine(AimedShot());
    else
        FollowOrder(args, charging);
}

void FormationCreep::ActionEnd(ActionArgs args) {
    Creep::ActionEnd(args);
    EndDiveAnimation(args);
}

void FormationCreep::Die(bool killed) {
    Creep::Die(killed);
    CancelShot(charging);
    mytransform->setLocalRotationZ(0);
}

void FormationCreep::TurnTo(float z) {
    rotating = true;
    engine::Tweens::Rotate(mytransform, z, kTurnTime).OnComplete([this] { rotating = false; });
}

engine::Routine FormationCreep::AimedShot() {
    SetAttacking(true);
    Bob(false, false);
    float targetZ = 0;
    MatchFace* match = MatchFace::Current();
    // Without a ship targetZ stays 0 and the shot goes straight down. Angle carries no side, so
    // AngleDir picks the sign: a ship 3 to the right and 3 below gives 45, used as 45 or -45
    // degrees.
    if (engine::Transform* ship = match ? match->ShipTransform() : nullptr) {
        engine::Vector3 offset = ship->position() - mytransform->position();
        engine::Vector2 toShip{offset.x, offset.y};
        float angle = engine::Vector2::Angle({0, -1}, toShip);
        engine::Vector3 down = -mytransform->up();
        targetZ = Static::AngleDir({down.x, down.y}, toShip) < 0 ? angle : -angle;
    }
    TurnTo(targetZ);
    co_await engine::WaitWhile([this] { return rotating; });

    co_await Charge(charging);

    // Where the body points after its turn: at the ship as it stood when the turn began.
    engine::Vector3 aim = -mytransform->up();
    FireBullet({aim.x, aim.y}, bulletSpeed * aimShootSpeedMultiply);
    // The attack ends as the turn back begins, but the bobbing waits until the body is upright.
    engine::Tweens::Rotate(mytransform, 0, kTurnTime).OnComplete([this] { Bob(true, true); });
    SetAttacking(false);
}
