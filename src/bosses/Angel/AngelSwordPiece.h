#pragma once

#include "arena/Bullet.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"

#include <span>
#include <vector>

// One link of an Angel sword's blade. It hurts the ship on contact but is never used up by a hit, and
// it is never set up to fly: it moves only by tweens at a set speed, one straight step after another.
class AngelSwordPiece : public Bullet {
public:
    bool isMoving() const { return ismoving; }

    bool ismoving = false;
    // The impale segment the piece is on.
    int currentSegmentIndex = 0;

    void Awake() override;
    void HitEnemy(EnemyFace* enemy) override;

    // Back to `unDrawPosition` in the sword at once, hidden, every move dropped.
    void Broke(engine::Vector3 unDrawPosition);
    // To a slot of the blade; with hideOnArrival the piece goes out of sight once there.
    void LocalMove(engine::Vector3 destination, float speed, bool hideOnArrival = false);
    // Along a route in world space, from step `index`: each step starts at froms[i], faces
    // directions[i] and ends at destinations[i]. A delay above 0 holds the piece first.
    void Move(float speed, int index, std::span<const engine::Vector3> destinations,
              std::span<const engine::Vector3> froms, float delay,
              std::span<const engine::Vector3> directions);
    // The same route travelled back, still facing the way out; with disable the piece is hidden at the
    // end.
    void MoveReverse(float speed, int index, std::span<const engine::Vector3> destinations,
                     std::span<const engine::Vector3> froms, std::span<const engine::Vector3> directions,
                     bool disable);
    engine::Routine WaitToMove(float delay);

private:
    void StopMoving();
    void SetRoute(float speed, int index, std::span<const engine::Vector3> destinations,
                  std::span<const engine::Vector3> froms, std::span<const engine::Vector3> directions,
                  bool reverse, bool disable);
    void RouteStep();

    // The route under way, kept here so each step's completion needs only the piece.
    std::vector<engine::Vector3> destinations_;
    std::vector<engine::Vector3> froms_;
    std::vector<engine::Vector3> directions_;
    float speed_ = 0;
    size_t step_ = 0;
    bool reverse_ = false;
    bool disable_ = false;
};
