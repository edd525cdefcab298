#pragma once

#include "ships/craft/BaseShip.h"

#include "engine/loop/Routine.h"

#include <span>
#include <string>
#include <vector>

class CryOIceShield;

// The ice ship: ordinary volleys, ice shards from the turret that burst into fragments, and at
// evolve 3 four homing ice spikes from the sub-turret and an ice shield that blocks one contact
// and grows back.
class ShipCryo : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void SetGunDamage() override;
    void MainGun() override { ShootMainGunBullets(normalBullets); }
    void OverloadMainGun() override { ShootMainGunBullets(superBulletNames); }
    void TurretGun() override;
    void OverloadTurretGun() override;
    void SubTurretGun() override;
    void OverloadSubTurretGun() override { SubTurretGun(); }

    void ShootMainGun(engine::Transform* mainGun, const std::string& bulletName);
    void ShootTurret(engine::Transform* turretGun, const std::string& bulletName);
    void ShootSubTurret();
    engine::Routine TurretIceGrowOut();
    engine::Routine MainIceGrowOut();
    // The entry clip's end raises the shield the first time.
    void OnShipIn();

    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullets;
    bool turretDoSplashDamage = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> mainGunIces0, mainGunIces1, mainGunIces2, mainGunIces3;
    engine::Ref<engine::SpriteRenderer> turretIce0, turretIce1, turretIce2, turretIce3;
    engine::Ref<CryOIceShield> iceShield;
    float cryOHomingIceAccel = 30;
    std::vector<engine::Ref<engine::SpriteRenderer>> mainGunIces;
    engine::Ref<engine::SpriteRenderer> turretIce;
    int iceScatterCount = 6;

    static constexpr int kSpikes = 4;
    static constexpr float kFirstSpikesAfter = 1.5f;

private:
    void ShootMainGunBullets(const std::vector<std::string>& names);
    void ShootTurrets();
    // The ice sprites fade back in over `seconds`.
    engine::Routine GrowIce(std::span<const engine::Ref<engine::SpriteRenderer>> sprites, float seconds);
};
