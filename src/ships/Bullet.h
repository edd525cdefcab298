#pragma once

#include "engine/object/Component.h"

// The base of every pooled projectile. The pool finds a bullet by its object's name.
class Bullet : public engine::Component {
public:
    engine::Transform* myTransform() const { return transform(); }

    // Set while the bullet is parked in the pool, cleared when the pool hands it out. Only the pool
    // writes it: its spawn walk skips entries it knows to be out.
    bool inPool = false;
};
