#pragma once

#include "ships/craft/BaseShip.h"

#include "engine/loop/Routine.h"

#include <string>
#include <vector>

class LightningManager;
class TempestShield;

// The storm ship: straight bullets, chain lightning from the turret, and at evolve 3 an electric
// shield that pulses around the ship once per sub-turret interval.
class ShipTempest : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override { ShootMainGun(normalBullets); }
    void OverloadMainGun() override { ShootMainGun(superBulletNames); }
    void TurretGun() override { ActiveTurret(); }
    void OverloadTurretGun() override { ActiveTurret(); }
    void EnableShip() override;
    void ShipDie() override;
    void ShipStop() override;

    void ShootMainGun(const std::vector<std::string>& bulletNames);
    void ActiveTurret();
    // Starts the shield cycle at evolve 3, unless one is running.
    void ShipReady();
    engine::Routine CoolDownShield(float delay);

    std::string specialBulletName = "Bullet";
    std::string specialMiddleBulletName = "Bullet";
    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullets;
    engine::Ref<TempestShield> tempestShield;
    engine::Ref<LightningManager> lightningManager;
    int lightningTargetMask = 0;
    std::vector<int> turretChainCounts;
    int turretChainCount = 1;
    std::vector<int> dirs;

    static constexpr float kShieldFirstDelay = 0.5f;
    static constexpr float kChargeTime = 0.5f;
    static constexpr float kHurtTime = 2;
    static constexpr float kFadeTime = 1;

private:
    void StopShield();
    bool listening_ = false;
    engine::RoutineHandle shieldCycle_;
};
