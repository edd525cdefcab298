#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;

// What a ray met: reads false when it met nothing. A ray that starts inside a collider hits it at
// distance 0, at its origin, with the normal facing back along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0; // of the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
