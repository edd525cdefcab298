/*
 * Gathers the child sprites in Awake, starts the swell and fade on each enable and kills those
 * tweens on disable. OnEnable resets scale and alpha first, because a reused object still has the
 * values its last run left.
 */
#include "ships/craft/ShipExplosion.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void ShipExplosion::Awake() {
    gameObject()->GetComponentsInChildren(shapes_, true);
}

void ShipExplosion::OnEnable() {
    transform()->setLocalScale({kStartScale, kStartScale, 1});
    Tweens::Scale(transform(), kEndScale, kSeconds).SetEase(Ease::OutQuad);
    for (SpriteRenderer* shape : shapes_) {
        shape->color.a = 1;
        Tweens::Fade(shape, 0, kSeconds);
    }
}

void ShipExplosion::OnDisable() {
    Tweens::Kill(transform());
    for (SpriteRenderer* shape : shapes_)
        Tweens::Kill(shape);
}
