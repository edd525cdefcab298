#pragma once

#include "engine/object/Component.h"

// The flare projectile of the special weapons, pooled apart from the bullets by its object's name.
class Flare : public engine::Component {
public:
    engine::Transform* myTransform() const { return transform(); }

    // Set while the flare is parked in the pool, cleared when the pool hands it out. Only the pool
    // writes it: its spawn walk skips entries it knows to be out.
    bool inPool = false;
};
