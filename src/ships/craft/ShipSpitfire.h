#pragma once

#include "ships/craft/BaseShip.h"

#include <string>
#include <vector>

// A main gun fanned out over tilted mounts with weaker outer shots, area missiles from the turret
// and piercing flares from the sub-turret at every evolve.
class ShipSpitfire : public BaseShip {
public:
    void Start() override;
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override;
    void OverloadMainGun() override;
    void TurretGun() override { ShootMissiles(turretBulletName); }
    void OverloadTurretGun() override { ShootMissiles(overloadMissile); }
    void SubTurretGun() override;
    void OverloadSubTurretGun() override { SubTurretGun(); }

    // The set-up of evolve 0 to 3.
    void SpitfireLevel1();
    void SpitfireLevel2();
    void SpitfireLevel3();
    void SpitfireLevel4();
    void ShootMainGunBullet(const std::vector<std::string>& bulletNames);
    void ShootMissile(engine::Transform* launcher, engine::Transform* target, const std::string& missileName);

    std::string specialBulletName = "Bullet";
    std::string overloadMissile = "Bullet";
    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullet;
    std::vector<std::string> specialBullet;
    int mainShootCount = 0;
    int mainDefaultShootCount = 0;
    std::vector<float> damageMultipliers;

    static constexpr float kMissileAoe = 1;

private:
    void FourMounts();
    void SixMounts();
    void Tilt(size_t mount, float degrees);
    void ShootMissiles(const std::string& name);
};
