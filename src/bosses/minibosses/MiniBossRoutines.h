#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"

#include <functional>
#include <span>
#include <vector>

class MinibossBehavior;
namespace engine {
class LineRenderer;
}

// The routines the armed mini-bosses share: the patrol lap along the mini-boss flight path, the health
// poll that switches them into their second stage, the target points of an area blast, the fading
// warning line and the hit sound. Each runs on the mini-boss it is given.
namespace MiniBossRoutines {

inline constexpr float kLapTime = 6;
inline constexpr int kLapResolution = 5;

// One lap of the body through the points (Catmull-Rom, linear ease, 6 s); onLap at its end.
void PatrolLap(MinibossBehavior& miniBoss, std::span<const engine::Vector3> path,
               std::function<void()> onLap);
// Laps without end on the flight path taken from where the body is now.
engine::Routine PatrolLaps(MinibossBehavior& miniBoss);

struct StagePoll {
    float threshold = 0.6f; // the stage switches at or below this share
    float firstDelay = 0;   // before the first look
    float every = 2;        // between looks
    float afterSwitch = 0;  // waited after the switch before the poll ends
};
// The share is the health of the hit box named first in the running phase over the body's maximum.
float StageShare(const MinibossBehavior& miniBoss);
engine::Routine PollStage(MinibossBehavior& miniBoss, StagePoll poll, std::function<void()> onSwitch);

// Five points on a circle of radius r around the centre, 71.565 degrees apart from +x, at depth z.
std::vector<engine::Vector3> TargetRing(engine::Vector3 centre, float r, float z);
// The ship's position as the one target.
std::vector<engine::Vector3> ShipPoint();

// One ring bomb: the marking shows at destination at once, the blast comes `delay` seconds later on
// the same spot (wherever the ship went) and the bomb is back in the pool half a second after that.
void RingBomb(engine::Vector3 destination, float delay);
inline constexpr float kRingBombLinger = 0.5f;

// Shows the line from its own object (which is switched off while no warning shows, so the routine
// runs on the mini-boss) to endPoint and fades it out over about half a second. The
// following kind sets both points again every frame, so the line moves with the mini-boss; warnings
// that overlap share the one line and fade it together.
engine::Routine WarningLine(engine::LineRenderer& line, engine::Vector3 endPoint, bool follow);
inline constexpr float kWarningWidth = 0.15f;
inline constexpr float kWarningFade = 0.3f; // width lost per second

void HitSound();

// The death of the armed mini-bosses, after the framework's: every routine of the behaviour stopped,
// the death sequence started (beforeRemove runs just before the body is parked) and the kill reported.
void Die(MinibossBehavior& miniBoss, std::function<void()> beforeRemove = {});

} // namespace MiniBossRoutines
