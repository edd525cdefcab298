#pragma once

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipRoutines.h"

#include "engine/loop/Routine.h"

#include <string>
#include <vector>

// The sphere ship: its main gun fires the mounts one after another, its turret charges an energy
// sphere that bursts on the first enemy or after a short climb, and at evolve 3 each burst also
// discharges around the ship.
class ShipProximo : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override { routines_.Track(StartRoutine(MainGun(normalBullets))); }
    void OverloadMainGun() override { routines_.Track(StartRoutine(MainGun(superBulletNames))); }
    void TurretGun() override { routines_.Track(StartRoutine(ShootTurretGun())); }
    void OverloadTurretGun() override { TurretGun(); }
    void ShipStop() override;

    engine::Routine MainGun(const std::vector<std::string>& bulletNames);
    engine::Routine ShootTurretGun();
    void ShootMainGun(engine::Transform* mainGun, const std::string& bulletName);
    void PlayFlareEffect();

    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullets;
    engine::Ref<engine::ParticleSystem> turretCharge;
    engine::Ref<engine::ParticleSystem> flareEffect;
    std::string specialBullet = "Bullet";
    float turretRange = 2.3f;
    float shipTurretRange = 1.5f;
    std::string turretImpactEffect = "BulletExp_ShieldBlue";

    static constexpr float kVolleyStep = 0.1f;
    static constexpr float kChargeTime = 0.5f;

private:
    ShipRoutines routines_;
};
