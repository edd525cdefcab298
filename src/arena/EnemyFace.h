#pragma once

#include "engine/object/Component.h"

namespace engine {
class Transform;
}

// An enemy body as the player's weapons see it: where it is, whether it has been seen on screen, and
// the damage it takes. Every enemy, elite, meteor, obstacle node and boss hit box is one, and so is
// the dummy target that catches the shots that miss; the weapons find it on what they touch.
class EnemyFace : public engine::Component {
public:
    // Also before Awake: the match reads it on bodies parked switched off.
    engine::Transform* myTransform() const { return transform(); }

    virtual void TakeDamage(float damage) = 0;

    // Hits are ignored while the body has not been seen on screen.
    bool inScreen = false;
};
