#include "enemies/elites/ToxicThrow.h"

#include "arena/MatchFace.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/Transform.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

namespace {
// Puts the control point a quarter of the way out along the leaning line's chord.
constexpr float kControlScale = 0.25f / 0.650287867f;
constexpr float kLean = 15;
constexpr float kFloorMargin = 1.5f;
constexpr float kBelowThrower = 2.5f;
// A whole number of tenths of a unit from the ship, and a whole number of degrees.
constexpr int kReachMin = 20, kReachMax = 25;
constexpr float kWallMargin = 1;
} // namespace

namespace ToxicThrow {

Vector2 LandingPoint(const engine::Transform* cannon, float throwerY) {
    MatchFace* match = MatchFace::Current();
    const Vector2 ship =
        match && match->ShipTransform() ? Vector2(match->ShipTransform()->position()) : Vector2{};
    const float reach = static_cast<float>(engine::Random::Range(kReachMin, kReachMax + 1)) / 10;
    int angle = 0;
    if (ship.x - kWallMargin <= -Static::MaxX())
        angle = engine::Random::Range(60, 91);
    else if (Static::MaxX() <= ship.x + kWallMargin)
        angle = engine::Random::Range(90, 131);
    else if (cannon->position().x < 0)
        angle = engine::Random::Range(91, 121);
    else
        angle = engine::Random::Range(70, 90);
    const Vector2 p = ship + Static::VectorByRotateAngle(static_cast<float>(angle), {1, 0}) * reach;
    const float floor = -(Static::MaxY() - kFloorMargin);
    const float ceiling = throwerY - kBelowThrower;
    // The floor wins where the two cross: a thrower low on the screen still throws above the bottom.
    return {p.x, p.y < floor ? floor : std::min(p.y, ceiling)};
}

Vector3 ControlPoint(Vector3 from, Vector3 to) {
    const float length = Vector2::Distance(from, to);
    const Vector2 towards = (Vector2(to) - Vector2(from)).normalized();
    const Vector2 lean = Static::VectorByRotateAngle(from.x < 0 ? -kLean : kLean, towards);
    const Vector2 c = Vector2(from) + lean * (length * kControlScale);
    return {c.x, c.y, 0};
}

} // namespace ToxicThrow
