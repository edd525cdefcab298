/*
 * Flies a drone that trails a mother ship at a fixed offset and fires timed volleys of pooled
 * bullets. DroneToPosition brings it in from below the screen, and its arrival sets the flags that
 * let LateUpdate follow the ship and FixedUpdate shoot.
 */
#include "ships/craft/BaseDrone.h"

#include "arena/Bullet.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr engine::Vector3 kLeft{-0.95f, -0.8f, 0};
constexpr engine::Vector3 kRight{0.95f, -0.8f, 0};
constexpr float kExplodeTime = 2;
constexpr float kBelowScreen = 1.5f;
} // namespace

void BaseDrone::Start() {
    mytransform = transform();
    // Start takes the left side and the base damage, so a right-hand SetupDrone or a
    // SetDroneDamage has to come after it to last.
    SetupDrone(motherShip, -1);
}

void BaseDrone::SetupDrone(engine::Transform* mother, int side) {
    motherShip = mother;
    droneDamage = droneBaseDamage;
    offset = side < 0 ? kLeft : kRight;
}

void BaseDrone::Update() {
    if (engine::Input::GetMouseButtonDown(0))
        touching = true;
    else if (engine::Input::GetMouseButtonUp(0))
        touching = false;
}

void BaseDrone::LateUpdate() {
    if (moveable && motherShip)
        MoveDrone();
}

void BaseDrone::MoveDrone() {
    const engine::Vector3 target = motherShip->position() + offset;
    const engine::Vector3 from = mytransform->position();
    const engine::Vector3 to = target - from;
    const float step = droneSpeed * engine::Time::deltaTime();
    const float distance = to.magnitude();
    // At speed 16 and a 0.02 s frame the step is 0.32, so from 2 units away the drone covers 0.16
    // of the gap. Within one step it lands on the target, which also keeps a zero distance out of
    // the division.
    mytransform->setPosition(distance <= step ? target : from + to * (step / distance));
    lastShipPosition = motherShip->position();
}

void BaseDrone::FixedUpdate() {
    if (!shootable)
        return;
    attackCoolDown -= engine::Time::fixedDeltaTime();
    if (attackCoolDown < 0) {
        Shoot();
        attackCoolDown = attackSpeed;
    }
}

void BaseDrone::Shoot() {
    for (size_t i = 0; i < guns.size(); ++i) {
        engine::Transform* gun = guns[i];
        if (!gun)
            continue;
        if (i < shootEffects.size() && shootEffects[i]) {
            // Off and on again restarts an effect that is still active from the last volley.
            shootEffects[i]->SetActive(false);
            shootEffects[i]->SetActive(true);
        }
        engine::GameObject* object = Pooling::Instance()->SpawnObject(bulletName, "Bullets/");
        auto* bullet = object->GetComponent<Bullet>();
        bullet->myTransform()->setPosition(gun->position());
        bullet->myTransform()->setLocalEulerAngles(gun->localEulerAngles());
        bullet->Setup(engine::Vector2(gun->up()), bulletSpeed, droneDamage);
    }
}

void BaseDrone::DroneToPosition(float time) {
    if (!motherShip)
        return;
    const engine::Vector3 target = motherShip->position() + offset;
    mytransform->setPosition({target.x, Static::MinY() - kBelowScreen, 0});
    // The target is fixed at the call; if the ship moves meanwhile, MoveDrone closes the gap after
    // arrival.
    engine::Tweens::Move(mytransform, target, time).OnComplete([this] { shootable = moveable = true; });
}

void BaseDrone::DroneDie() {
    gameObject()->SetActive(false);
    Pooling* pool = Pooling::Instance();
    pool->ReturnObject(droneExplodeName,
                       pool->SpawnObject(droneExplodeName, mytransform->position(), true, "Effects/"),
                       kExplodeTime);
}
