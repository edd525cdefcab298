#pragma once

#include "ships/craft/BaseShip.h"

#include <string>
#include <vector>

// A main gun with half-damage side guns and homing missiles from the turret, which at evolve 3 go
// on to two more enemies.
class ShipFizard : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override { ShootVolley(normalBullets); }
    void OverloadMainGun() override { ShootVolley(superBulletNames); }
    void TurretGun() override { ShootTurretMissle(); }
    void OverloadTurretGun() override { ShootTurretMissle(); }

    void ShootMainGun(engine::Transform* mainGun, const std::string& bulletName,
                      engine::ParticleSystem* shootEffect, float damage, bool overLoading = false);
    void ShootTurretMissle();

    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullets;
    std::vector<std::string> specialBullets;
    std::string specialBullet = "Bullet";
    std::vector<engine::Ref<engine::Transform>> subGunE1, subGunE2, subGunE3, subGunE4;
    std::vector<engine::Ref<engine::Transform>> subGuns;
    std::vector<engine::Ref<engine::ParticleSystem>> subEffects;
    // Fixed at set-up: later power levels, buffs and overload leave the side guns as they were.
    float subMainGunDamage = 0;

    static constexpr int kEvolve3Pierce = 2;

private:
    void ShootVolley(const std::vector<std::string>& mountNames);
};
