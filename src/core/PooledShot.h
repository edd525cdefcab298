#pragma once

#include "engine/object/Component.h"

// What the pool needs of a projectile it keeps in its bullet or flare store. The projectiles
// themselves are game code and derive from this, so the pool never depends on them.
class PooledShot : public engine::Component {
public:
    engine::Transform* myTransform() const { return transform(); }

    // Set while the shot is parked in the pool, cleared when the pool hands it out. Only the pool
    // writes it: its spawn walk skips entries it knows to be out.
    bool inPool = false;
};
