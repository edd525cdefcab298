#pragma once

#include "ships/craft/BaseShip.h"

#include "engine/loop/Routine.h"

#include <string>
#include <vector>

// Ordinary volleys, and from the turret a ripple of accelerating area rockets, one per mount.
class ShipCorsair : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override { ShootVolley(normalBullets); }
    void OverloadMainGun() override { ShootVolley(superBullets); }
    void TurretGun() override { StartRoutine(ShootTurret()); }
    void OverloadTurretGun() override { TurretGun(); }

    // The standard shot, but the bullet keeps its template's rotation; no sound.
    void ShootMainGun(engine::Transform* gunTransform, const std::string& bulletName);
    engine::Routine ShootTurret();

    std::vector<std::string> normalBullets;
    std::vector<std::string> superBullets;
    float rocketInitSpeed = 2;
    float rocketAcceleration = 20;

    static constexpr float kRippleStep = 0.15f;

private:
    void ShootVolley(const std::vector<std::string>& names);
};
