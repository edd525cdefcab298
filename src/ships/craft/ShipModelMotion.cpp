/*
 * Registers two clip-event handlers that each stop the model's running tween, put it at a fixed
 * start point and ease it to the other end. Without the kill, an exit that interrupts an entry
 * would have two tweens moving one model.
 */
#include "ships/craft/ShipModelMotion.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

void ShipModelMotion::Awake() {
    OnAnimationEvent("FlyInMove", [this](const engine::AnimationEvent& e) {
        engine::Transform* model = transform();
        engine::Tweens::Kill(model);
        model->setLocalPosition(flyInOffset);
        engine::Tweens::LocalMove(model, {}, e.floatParameter).SetEase(engine::Ease::OutQuad);
    });
    OnAnimationEvent("FlyOutMove", [this](const engine::AnimationEvent& e) {
        engine::Transform* model = transform();
        engine::Tweens::Kill(model);
        model->setLocalPosition({});
        engine::Tweens::LocalMove(model, flyOutOffset, e.floatParameter).SetEase(engine::Ease::InQuad);
    });
}
