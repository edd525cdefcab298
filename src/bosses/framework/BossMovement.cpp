/*
 * Swings a boss with a chain of tweens: StartMovement runs a first leg from wherever the boss is,
 * and Swing then starts itself again from its own completion callback. While a leg runs,
 * `direction` is the sign of the side it heads for.
 */
#include "bosses/framework/BossMovement.h"

#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"

#include <cmath>

void BossMovement::Awake() {
    myTransform = transform();
}

void BossMovement::StartMovement(BossMovementType type) {
    StopAllRoutines();
    if (type != BossMovementType::Swing || swingX <= 0 || swingSpeed <= 0)
        return;
    myTransform = transform();
    const engine::Vector3 at = myTransform->position();
    // With swingX 2, speed 0.55 and the boss at x 0, the first leg goes to -2 in about 3.6 s;
    // later legs cover 4 units in about 7.3 s.
    const float firstX = swingX * static_cast<float>(direction);
    engine::Tweens::Move(myTransform, {firstX, at.y, 0}, std::abs(firstX - at.x) / swingSpeed)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this] {
            direction = -direction;
            Swing(2 * swingX, 2 * swingX / swingSpeed,
                  {swingX * static_cast<float>(direction), myTransform->position().y, 0});
        });
}

void BossMovement::Swing(float s, float duration, engine::Vector3 endPoint) {
    // Kept on the component: a callback that holds only `this` needs no allocation per leg.
    legWidth_ = s;
    legDuration_ = duration;
    legEnd_ = endPoint;
    engine::Tweens::Move(myTransform, endPoint, duration).SetEase(engine::Ease::InOutQuad).OnComplete([this] {
        direction = -direction;
        // Mirrors x and keeps y, so the height never drifts.
        Swing(legWidth_, legDuration_, {-legEnd_.x, legEnd_.y, legEnd_.z});
    });
}

void BossMovement::StopMovement() {
    StopAllRoutines();
    engine::Tweens::Kill(transform());
}

void BossMovement::PauseMovement() {
    engine::Tweens::Pause(transform());
}

void BossMovement::PlayMovement() {
    engine::Tweens::Play(transform());
}
