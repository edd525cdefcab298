#pragma once

#include "bosses/BossBullet.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class LineRenderer;
} // namespace engine

// A crystal shard of Fulguros. It hangs on the body until it is detached, hovers up and down where it
// is, and is thrown, after a warning line, across to the other side's edge or down to the bottom
// edge. It hurts the ship as a boss projectile but is never used up, never moves by itself and is not
// hidden when it leaves the screen.
class FulgurosShatter : public BossBullet {
public:
    // Candidate points of each side: a throw to a side takes one's height (plus a jitter), a drop to
    // the bottom on that side its x.
    std::vector<engine::Vector3> leftPositions;
    std::vector<engine::Vector3> rightPositions;
    float bobOffset = 0.25f;
    float bobMaxSpeed = 0.5f;
    engine::Ref<engine::LineRenderer> warningLine;
    bool onTheLeft = true;
    bool changingPosition = false;
    bool isBobing = false;
    bool inBottom = false;
    engine::Ref<engine::Transform> parent;

    void Start() override;
    void FixedUpdate() override {}
    void HitEnemy(EnemyFace* /*enemy*/) override {}
    void OnBecameInvisible() override {}

    // Leaves the body where it is and hovers there.
    void InitShard(bool onLeft);
    // One throw.
    engine::Routine ChangePosition(float moveSpeed);
    engine::Routine Bobing();
    void CancelAllAction();
    // Back onto the body at rest; a throw under way is dropped.
    void BackToParent();

    // Whether a throw with the draw `r` in [0, 1) drops to the bottom edge: with chance 0.3, and never
    // twice running.
    bool DropsToBottom(float r) const;
    // Where the next throw from this side goes: the other side's edge at the height of one of that
    // side's points, or the bottom edge below one; `jitter` is in whole tenths, -5 to 4.
    engine::Vector3 Destination(bool toBottom, int jitter) const;
    // The impact comes 0.6 units short of the end of a throw of length `distance` taking `time`, or at
    // once on a throw shorter than that.
    static float ImpactWait(float time, float distance);

private:
    void StartHover();

    engine::RoutineHandle hover_;
};
