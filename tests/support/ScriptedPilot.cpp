#include "support/ScriptedPilot.h"

#include "bosses/BossBehaviorBase.h"
#include "bosses/BossHitBoxBase.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"
#include "ships/ShipController.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

#include <cmath>

using namespace engine;

namespace {
// A boss takes damage only on the hit boxes its fight has opened, so the pilot lines up under the open
// one nearest to the ship; under the body itself when none is open, or for any other enemy.
Vector2 TargetPoint(Transform* target, float shipX) {
    Vector2 at = target->position();
    if (!target->GetComponent<BossBehaviorBase>())
        return at;
    bool found = false;
    for (BossHitBoxBase* box : target->gameObject()->GetComponentsInChildren<BossHitBoxBase>()) {
        if (box->isBroken || box->invulnerable || !box->simulated())
            continue;
        Vector2 p = box->transform()->position();
        if (!found || std::abs(p.x - shipX) < std::abs(at.x - shipX))
            at = p;
        found = true;
    }
    return at;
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
    Transform* target = match ? match->EnemyNearestToObject(ship) : nullptr;
    if (!target || mode == Mode::StandStill)
        return {from.x, lowLine};
    Vector2 at = TargetPoint(target, from.x);
    return mode == Mode::Ram ? at : Vector2{at.x, lowLine};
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
