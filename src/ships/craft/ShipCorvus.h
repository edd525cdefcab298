#pragma once

#include "ships/craft/BaseShip.h"

#include "engine/loop/Routine.h"

#include <string>
#include <vector>

class CorvusClone;
class CorvusShuriken;

// The blade ship: its main gun fires the mounts one after another, its turret keeps a ring of blades
// circling the ship (each used up by the first enemy it touches and brought back by a later turret
// shot), and at evolve 3 its sub-turret releases a spinning clone that bounces off the screen's edges.
class ShipCorvus : public BaseShip {
public:
    void FixedUpdate() override;
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override;
    void OverloadMainGun() override;
    void TurretGun() override { ShootTurret(); }
    void OverloadTurretGun() override { ShootTurret(); }
    void SubTurretGun() override;
    void OverloadSubTurretGun() override { SubTurretGun(); }
    void ShipDie() override;
    void ShipStop() override;

    engine::Routine MainGun(const std::vector<std::string>& bulletNames);
    void ShootMainGun(engine::Transform* mainGun, const std::string& bulletName);
    void ShootTurret();
    void RearrangeShuriken();
    void ShurikenHitEnemy() { RearrangeShuriken(); }
    // Releases one clone at the evolve's spawn point.
    void CorvusClone();

    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullets;
    engine::Ref<engine::Transform> shurikenContainer;
    std::vector<engine::Ref<engine::Transform>> cloneSpawnPositions;
    std::vector<engine::Ref<CorvusShuriken>> shurikens;
    int maxShuriken = 2;
    float distanceToShuriken = 1.8f;
    float shurikenRotateSpeed = 240;
    std::vector<engine::Ref<::CorvusClone>> corvusClones;

private:
    void BreakEveryBlade(bool lastFirst);
    std::vector<CorvusShuriken*> activeScratch_;
};
