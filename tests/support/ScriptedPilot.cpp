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
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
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
    Vector2 reach{craft->maxX, craft->maxY};
    auto inside = [reach](Vector2 p) {
        return Vector2{std::clamp(p.x, -reach.x, reach.x), std::clamp(p.y, -reach.y, reach.y)};
    };
    Vector2 hitBox = craft->boxCollider ? craft->boxCollider->size() : Vector2{0.45f, 0.55f};
    float speed = craft->MovingSpeed() * (craft->beingSlowed ? craft->SlowModifier() : 1.f);
    threats_.Read({hitBox / 2, speed});
    Vector2 goal = inside(Goal(ship));
    if (threats_.Empty() || threats_.Cost(ship, goal) <= 0)
        return goal;
    // Far from the goal costs a little; the edges and corners, where a ship is trapped, a little more.
    constexpr float kGoalCost = 1, kEdgeCost = 20, kEdgeRoom = 1.0f;
    // Keeping to the way already chosen: a pilot that changes its mind every frame goes nowhere.
    constexpr float kKeepBonus = 0.5f;
    auto judge = [&](Vector2 to) {
        float edge = std::max(0.f, kEdgeRoom - (reach.x - std::abs(to.x))) +
                     std::max(0.f, kEdgeRoom - (to.y + reach.y));
        float keep = Vector2::Distance(to, aim_) < 0.2f ? kKeepBonus : 0;
        return threats_.Cost(ship, to) + kGoalCost * Vector2::Distance(to, goal) + kEdgeCost * edge - keep;
    };
    Vector2 best = goal;
    float bestCost = judge(goal);
    auto consider = [&](Vector2 to) {
        float cost = judge(to);
        if (cost < bestCost) {
            bestCost = cost;
            best = to;
        }
    };
    consider(ship);
    consider(inside(aim_));
    constexpr int kDirections = 16;
    constexpr float kRadii[] = {0.7f, 1.6f, 3.2f};
    for (float radius : kRadii)
        for (int d = 0; d < kDirections; ++d) {
            float angle = 2 * Mathf::PI * static_cast<float>(d) / kDirections;
            consider(inside(ship + Vector2{std::cos(angle), std::sin(angle)} * radius));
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
        aim_ = ship->myTransform()->position();
        ++presses;
        return;
    }
    Vector2 aim = mode == Mode::Dodge ? Dodge(ship->myTransform()->position()) : Aim();
    aim_ = aim;
    Vector3 screen = camera->WorldToScreenPoint({aim.x, aim.y, 0});
    Input::QueuePointerMove({screen.x, screen.y});
}
