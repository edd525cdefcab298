#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
class LineRenderer;
class Transform;
} // namespace engine

// A lightning strike between two moving points, drawn with three lines: a warning that widens, then
// the beam with its lightning line, which hurts what its box covers at every physics step for
// `strikeTime`, then both fade. The beam and the hit box follow the two points; the warning stays
// where it was drawn.
class LightBeam : public engine::Component {
public:
    float damage = 0;
    float beamLength = 8;
    float warningWidth = 0.5f;
    float lightningWidth = 0.15f;
    float beamWidth = 0.5f;
    float warningTime = 0.5f;
    float strikeTime = 0.5f;
    float beamFadeTime = 0.3f;
    float lightFadeTime = 0.5f;
    engine::Ref<engine::LineRenderer> warning, beam, lightning;
    int collideMask = 0;
    // The boss that owns the beam: its own hit boxes are never struck.
    engine::Ref<engine::Transform> ownBody;
    bool striking = false;

    void Strike(engine::Transform* source, engine::Transform* destination, bool hasWarning);
    void Cancel();
    void ResetBeam();
    // One hit test of the box between the two points.
    void DetectHit(engine::Transform* source, engine::Transform* destination);

    // The box's turn: the angle from up to `d`, counter-clockwise positive.
    static float BoxAngle(engine::Vector2 d);

private:
    engine::Routine StrikeFromTo(engine::Ref<engine::Transform> source,
                                 engine::Ref<engine::Transform> destination, bool hasWarning);
    void Follow(const engine::Transform* source, const engine::Transform* destination);

    std::vector<engine::Collider2D*> hits_; // kept between steps, so a strike allocates nothing
};
