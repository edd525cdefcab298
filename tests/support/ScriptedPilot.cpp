#include "support/ScriptedPilot.h"

#include "bosses/framework/BossBehaviorBase.h"
#include "bosses/framework/BossHitBoxBase.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Obstacle.h"
#include "enemies/hazards/Barrier.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Item.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include <algorithm>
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

Vector2 ScriptedPilot::Goal(Vector2 ship) const {
    // A pick-up is worth the detour once it has fallen near the ship's line: the ship waits for it there
    // rather than flying up among the enemies.
    const float kPickUpLine = lowLine + 2.5f;
    Vector2 best = Aim();
    float nearest = 1e9f;
    for (const Ref<Item>& item : GameController::Instance()->items) {
        if (!item || !item->gameObject()->activeInHierarchy())
            continue;
        Vector2 at = item->transform()->position();
        float distance = Vector2::Distance(at, ship);
        if (at.y < kPickUpLine && distance < nearest) {
            nearest = distance;
            best = {at.x, std::max(at.y, lowLine - 0.4f)};
        }
    }
    return best;
}

Vector2 ScriptedPilot::Dodge(Vector2 ship) {
    ShipController* craft = GameController::Instance()->PlayerShip();
    float speed = craft->movingSpeed;
    threats_.Read();
    Vector2 goal = Goal(ship);
    goal = {std::clamp(goal.x, -craft->maxX, craft->maxX), std::clamp(goal.y, -craft->maxY, craft->maxY)};
    if (threats_.Empty() || threats_.Danger(ship, goal, speed) <= 0)
        return goal;
    // Danger outweighs any detour: a way a little less safe is still taken over a long one.
    constexpr float kDangerWeight = 40;
    constexpr float kStepX = 0.3f, kStepY = 0.35f;
    Vector2 best = goal;
    float bestCost = kDangerWeight * threats_.Danger(ship, goal, speed);
    for (float y = -craft->maxY; y <= lowLine + 3; y += kStepY)
        for (float x = -craft->maxX; x <= craft->maxX; x += kStepX) {
            Vector2 c{x, y};
            float cost = Vector2::Distance(c, goal);
            if (cost >= bestCost)
                continue;
            cost += kDangerWeight * threats_.Danger(ship, c, speed);
            if (cost < bestCost) {
                bestCost = cost;
                best = c;
            }
        }
    return best;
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
    Vector2 aim = mode == Mode::Dodge ? Dodge(ship->myTransform()->position()) : Aim();
    Vector3 screen = camera->WorldToScreenPoint({aim.x, aim.y, 0});
    Input::QueuePointerMove({screen.x, screen.y});
}
