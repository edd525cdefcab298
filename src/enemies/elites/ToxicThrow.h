#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

// The throw of a toxic box that the Gravox elite and the Gravox boss share: where a box from a cannon
// lands near the ship, and the control point of the arc it flies.
namespace ToxicThrow {

// 2 to 2.5 units from the ship and above it: leaning away from a wall the ship stands against, else
// toward the cannon's half of the screen; never higher than 2.5 units below the thrower (at
// `throwerY`) nor lower than 1.5 units above the bottom of the screen.
engine::Vector2 LandingPoint(const engine::Transform* cannon, float throwerY);

// The control point of a quadratic arc from `from` to `to`: the straight line turned 15 degrees out
// toward the side of the screen the throw starts on, about 0.38 of the throw's length along it.
engine::Vector3 ControlPoint(engine::Vector3 from, engine::Vector3 to);

} // namespace ToxicThrow
