#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class BaseShip;
class ShipController;

namespace engine {
class GameObject;
}

// A drone that follows a mother ship at an offset and fires volleys from its guns. No ship uses one
// yet: a drone placed in a template behaves like this once it has a mother ship.
class BaseDrone : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    // side < 0 follows on the left, else on the right.
    virtual void SetupDrone(engine::Transform* mother, int side);
    virtual void Shoot();

    void SpawnDrone(BaseShip* /*motherShip*/) {}
    void SetDroneDamage(float multiply) { droneDamage = droneBaseDamage * multiply; }
    void DroneDie();
    void DroneToPosition(float time);
    void MoveDrone();

    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::Transform> motherShip;
    engine::Ref<ShipController> shipController;
    engine::Vector3 offset;
    std::vector<engine::Ref<engine::Transform>> guns;
    std::vector<engine::Ref<engine::GameObject>> shootEffects;
    std::string bulletName = "Bullet";
    std::string droneExplodeName = "EliteEnemiesExplode";
    float attackSpeed = 0.5f;
    float attackCoolDown = 0;
    float bulletSpeed = 18;
    float droneBaseDamage = 0, droneDamage = 0;
    float droneMaxSpeed = 16;
    float droneSpeed = 16;
    float droneInAccel = 16;
    float droneDeAccel = 32;
    bool shootable = false, moveable = false, touching = false;
    engine::Vector3 lastShipPosition;
};
