/*
 * Plays the blast whenever the object is enabled, scaling it while its sprites fade out. Scale and
 * alpha are set back first, so the same object can be shown again, and disabling kills the tweens
 * so none runs on into the next showing.
 */
#include "ships/ShipExplosion.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void ShipExplosion::OnEnable() {
    transform()->setLocalScale({kStartScale, kStartScale, 1});
    Tweens::Scale(transform(), kEndScale, kSeconds).SetEase(Ease::OutQuad);
    // Inactive ones too: the children are switched on after this object's own components.
    for (SpriteRenderer* shape : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
        shape->color.a = 1;
        Tweens::Fade(shape, 0, kSeconds);
    }
}

void ShipExplosion::OnDisable() {
    Tweens::Kill(transform());
    for (SpriteRenderer* shape : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        Tweens::Kill(shape);
}
