/*
 * Carries the blade through one throw: glow up, leave the hand, fall in fixed steps, wrap to the
 * top, and tween back to where it was held. BladePrepairtoThrow comes first, then Throw;
 * FixedUpdate does the falling until the last fall hands over to FlyHome and Landed. TurnBack can
 * cut in during the wind-up, the falls or the flight home. The flags throwing and bladeReady tell
 * the stages apart: both are false while the blade flies home.
 */
#include "bosses/Vision/VisionBlade.h"

#include "arena/MatchFace.h"
#include "bosses/Vision/VisionBehavior.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

void VisionBlade::Start() {
    minY = Static::MinY() - 2;
    maxY = Static::MaxY() + 2;
}

void VisionBlade::BladePrepairtoThrow(float time) {
    if (bladeTrail)
        bladeTrail->SetActive(true);
    StartRoutine(Glowing(true, time));
}

void VisionBlade::Throw(float speed) {
    // The step is per fixed tick: a speed of 12 at 0.02 s gives 0.24 units.
    direction = engine::Vector3{0, -1, 0} * (speed * engine::Time::fixedDeltaTime());
    // Saved before the blade is unparented, because afterwards it would be a world position and
    // FlyHome would aim at the wrong spot.
    lastLocalPosition = mytransform->localPosition();
    mytransform->SetParent(nullptr, true);
    teleTimes = kFalls;
    bladeReady = false;
    throwing = true;
    if (parentSprite)
        parentSprite->setEnabled(false);
    if (bladeHeadHeat)
        bladeHeadHeat->SetActive(true);
}

void VisionBlade::FixedUpdate() {
    if (!throwing)
        return;
    mytransform->setPosition(mytransform->position() + direction);
    if (mytransform->position().y >= minY)
        return;
    // teleTimes starts at 3: the first two crossings of minY leave 2 and 1 and wrap above the
    // ship, the third leaves 0 and goes home.
    if (--teleTimes > 0) {
        const MatchFace* match = MatchFace::Current();
        const engine::Transform* ship = match ? match->ShipTransform() : nullptr;
        Wrap(ship ? ship->position().x : 0);
        return;
    }
    Wrap(parent ? parent->position().x : 0);
    throwing = false;
    mytransform->SetParent(parent, true);
    FlyHome(kReturnTime);
}

void VisionBlade::Wrap(float x) {
    mytransform->setPosition({x, maxY, 0});
    if (trail)
        trail->Clear();
}

void VisionBlade::TurnBack() {
    StopAllRoutines();
    if (bladeHeadHeat)
        bladeHeadHeat->SetActive(false);
    if (!throwing || bladeReady) {
        // Winding up or already on its way home: ready at once (a flight home still lands).
        bladeReady = true;
        if (parentSprite)
            parentSprite->setEnabled(true);
        StartRoutine(Glowing(false, 0.3f));
        if (bladeTrail)
            bladeTrail->SetActive(false);
        return;
    }
    throwing = false;
    mytransform->SetParent(parent, true);
    FlyHome(kPhaseEndReturnTime);
}

void VisionBlade::FlyHome(float time) {
    engine::Tweens::LocalMove(mytransform, lastLocalPosition, time).OnComplete([this] { Landed(); });
}

void VisionBlade::Landed() {
    bladeReady = true;
    if (parentSprite)
        parentSprite->setEnabled(true);
    if (visionBehavior)
        visionBehavior->BladeComeBack(true);
    if (bladeTrail)
        bladeTrail->SetActive(false);
    if (bladeHeadHeat)
        bladeHeadHeat->SetActive(false);
    StartRoutine(Glowing(false, 0.5f));
}

// Starts from the current alpha, so a blade half lit needs half of time to fade out.
engine::Routine VisionBlade::Glowing(bool on, float time) {
    if (!mySprite)
        co_return;
    const float speed = 1 / time;
    for (;;) {
        float& alpha = mySprite->color.a;
        alpha += (on ? speed : -speed) * engine::Time::deltaTime();
        if (on ? alpha >= 1 : alpha <= 0) {
            alpha = on ? 1.f : 0.f;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
