/*
 * Moves one blade link by linear tweens, either to a slot local to the sword or through a list of
 * world-space steps. Each new move first drops the old one and then raises ismoving, which
 * AngelSword polls on its tip piece to learn when a draw or an impale is over. A route advances
 * itself: RouteStep starts one tween, whose completion raises step_ and calls RouteStep again
 * until the steps run out.
 */
#include "bosses/Angel/AngelSwordPiece.h"

#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {
// An impale has at most one segment per piece; the routes never outgrow this.
constexpr size_t kRouteCapacity = 24;
} // namespace

void AngelSwordPiece::Awake() {
    Bullet::Awake();
    destinations_.reserve(kRouteCapacity);
    froms_.reserve(kRouteCapacity);
    directions_.reserve(kRouteCapacity);
}

void AngelSwordPiece::HitEnemy(EnemyFace* /*enemy*/) {
    // The blade stays whole: a hit on the ship takes no piece out of the chain.
}

// Moves are stopped first so that no tween or delayed start can shift the piece after it is put
// back.
void AngelSwordPiece::Broke(engine::Vector3 unDrawPosition) {
    StopMoving();
    transform()->setLocalPosition(unDrawPosition);
    transform()->setLocalRotationZ(0);
    gameObject()->SetActive(false);
}

void AngelSwordPiece::LocalMove(engine::Vector3 destination, float speed, bool hideOnArrival) {
    // A new move replaces the one under way: an undraw's hide on arrival must not strike a piece that
    // a draw has sent back out meanwhile.
    StopMoving();
    // Set after StopMoving, which clears it.
    ismoving = true;
    transform()->setLocalRotationZ(0);
    // Speed based, so the time follows from the distance: 3 units at speed 6 take half a second.
    engine::Tweens::LocalMove(transform(), destination, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, hideOnArrival] {
            ismoving = false;
            if (hideOnArrival)
                gameObject()->SetActive(false);
        });
}

void AngelSwordPiece::Move(float speed, int index, std::span<const engine::Vector3> destinations,
                           std::span<const engine::Vector3> froms, float delay,
                           std::span<const engine::Vector3> directions) {
    SetRoute(speed, index, destinations, froms, directions, false, false);
    // ismoving is already true during the delay, so a held piece counts as moving.
    if (delay > 0) {
        StartRoutine(WaitToMove(delay));
        return;
    }
    RouteStep();
}

void AngelSwordPiece::MoveReverse(float speed, int index, std::span<const engine::Vector3> destinations,
                                  std::span<const engine::Vector3> froms,
                                  std::span<const engine::Vector3> directions, bool disable) {
    SetRoute(speed, index, destinations, froms, directions, true, disable);
    RouteStep();
}

engine::Routine AngelSwordPiece::WaitToMove(float delay) {
    co_await engine::WaitForSeconds(delay);
    RouteStep();
}

void AngelSwordPiece::StopMoving() {
    engine::Tweens::Kill(transform());
    // Drops a pending WaitToMove, which would otherwise wake later and step through the newer
    // route.
    StopAllRoutines();
    ismoving = false;
}

void AngelSwordPiece::SetRoute(float speed, int index, std::span<const engine::Vector3> destinations,
                               std::span<const engine::Vector3> froms,
                               std::span<const engine::Vector3> directions, bool reverse, bool disable) {
    StopMoving();
    ismoving = true;
    // Copied because AngelSword refills the same vectors for its next piece while this one is
    // still travelling.
    destinations_.assign(destinations.begin(), destinations.end());
    froms_.assign(froms.begin(), froms.end());
    directions_.assign(directions.begin(), directions.end());
    speed_ = speed;
    step_ = static_cast<size_t>(std::max(index, 0));
    reverse_ = reverse;
    disable_ = disable;
}

void AngelSwordPiece::RouteStep() {
    // The shortest list sets the length, so an empty route ends on the first call.
    const size_t steps = std::min({destinations_.size(), froms_.size(), directions_.size()});
    if (step_ >= steps) {
        ismoving = false;
        if (disable_) {
            transform()->setLocalRotationZ(0);
            gameObject()->SetActive(false);
        }
        return;
    }
    const engine::Vector3 from = froms_[step_];
    // The retreat passes negated directions, and subtracting them restores the outward facing: for
    // an outward (0, -1) it gets (0, 1), and from (2, 3) both ways look at (2, 2).
    const engine::Vector3 facing = reverse_ ? from - directions_[step_] : from + directions_[step_];
    // A jump, not a glide: a segment can start at another screen edge than the one where the last
    // ended.
    transform()->setPosition(from);
    Static::LookAtDirection2DPlus90(transform(), facing);
    engine::Tweens::Move(transform(), destinations_[step_], speed_)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            ++step_;
            RouteStep();
        });
}
