#include "support/ScriptedPilot.h"

#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/framework/BossHitBoxBase.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Obstacle.h"
#include "enemies/hazards/Barrier.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {
// A boss takes damage only on the hit boxes its fight has opened, so the pilot lines up under the open
// one nearest to the ship; under the body itself when none is open, or for any other enemy.
Vector2 TargetPoint(Transform* target, float shipX) {
    Vector2 at = target->position();
    if (!target->GetComponent<BossBehaviorBase>())
        return at;
    bool found = false;
    static std::vector<BossHitBoxBase*> boxes; // kept: the pilot asks every frame of a boss fight
    target->gameObject()->GetComponentsInChildren(boxes, false);
    for (BossHitBoxBase* box : boxes) {
        if (box->isBroken || box->invulnerable || !box->simulated())
            continue;
        Vector2 p = box->transform()->position();
        if (!found || std::abs(p.x - shipX) < std::abs(at.x - shipX))
            at = p;
        found = true;
    }
    return at;
}

// An unbreakable barrier node stops every shot fired into it; a target is worth lining up under only
// when no such node stands between the ship's line and it (a breakable one is shot through).
bool ColumnClear(Vector2 ship, Vector2 target, const Transform* body) {
    if (target.y <= ship.y)
        return true;
    static const int enemies = LayerMask::GetMask({"Enemy"});
    RaycastHit2D hit = Physics2D::Raycast({target.x, ship.y}, {0, 1}, target.y - ship.y, enemies);
    if (!hit)
        return true;
    auto* barrier = hit.collider->GetComponent<Barrier>();
    return !barrier || barrier->transform() == body ||
           barrier->health.MaxHealth() < Obstacle::kHardNodeHealth;
}
} // namespace

ScriptedPilot* ScriptedPilot::Fly(Mode mode) {
    auto* pilot = GameObject::Create("ScriptedPilot")->AddComponent<ScriptedPilot>();
    pilot->mode = mode;
    return pilot;
}

Vector2 ScriptedPilot::Aim() const {
    GameController* match = GameController::Instance();
    Transform* ship = match ? match->ShipTransform() : nullptr;
    Vector2 from = ship ? Vector2(ship->position()) : Vector2{0, lowLine};
    if (!match || !ship || mode == Mode::StandStill)
        return {from.x, lowLine};
    // The nearest target in a clear column, or the nearest of all when a wall hides every one.
    Transform* target = nullptr;
    Vector2 at;
    for (Transform* enemy : match->EnemysNearestToObject(ship)) {
        Vector2 point = TargetPoint(enemy, from.x);
        if (!target) {
            target = enemy;
            at = point;
        }
        if (ColumnClear(from, point, enemy)) {
            target = enemy;
            at = point;
            break;
        }
    }
    if (!target)
        return {from.x, lowLine};
    if (mode == Mode::Ram)
        return at;
    constexpr float kWeaveRate = 4; // radians per second: about one sway each way per 1.6 s
    return {at.x + weave * std::sin(kWeaveRate * static_cast<float>(Time::time())), lowLine};
}

void ScriptedPilot::Update() {
    GameController* match = GameController::Instance();
    Camera* camera = Camera::main();
    ShipController* ship = match ? match->PlayerShip() : nullptr;
    if (!camera || !ship || !ship->myTransform())
        return;
    // The ship follows the finger's moves from where it was put down, so the finger goes down on the
    // ship and then goes where the ship should be.
    if (!fingerDown_ || !Input::GetMouseButton(0)) {
        Vector3 on = camera->WorldToScreenPoint(ship->myTransform()->position());
        Input::QueuePointerDown({on.x, on.y});
        fingerDown_ = true;
        ++presses;
        return;
    }
    Vector2 aim = Aim();
    Vector3 screen = camera->WorldToScreenPoint({aim.x, aim.y, 0});
    Input::QueuePointerMove({screen.x, screen.y});
}
