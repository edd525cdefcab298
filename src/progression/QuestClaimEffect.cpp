/*
 * The move, the fades and the delayed destroy share kSeconds, so the object goes just as it turns
 * transparent; a shorter destroy delay would cut the tweens off.
 */
#include "progression/QuestClaimEffect.h"

#include "engine/gui/Graphic.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void QuestClaimEffect::Start() {
    Vector3 at = transform()->position();
    Tweens::Move(transform(), {at.x, at.y + kRise, at.z}, kSeconds);
    for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>())
        Tweens::Fade(graphic, 0, kSeconds);
    Destroy(gameObject(), kSeconds);
}
