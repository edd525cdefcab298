/*
 * Splits the laser attack into per-evolve charge glows, filled by the builder, and the working
 * lists that set-up derives from them and from the turret mounts.
 */
#pragma once

#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipRoutines.h"

#include "engine/loop/Routine.h"

#include <string>
#include <vector>

class LaserBeam;

// The laser ship: ordinary volleys, and from the turret a second of charge followed by laser beams
// from every turret mount.
class ShipRedTail : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override;
    void OverloadMainGun() override;
    // Each call starts a routine of its own, and tracking it is what lets ShipDie and DisableShip
    // end it.
    void TurretGun() override { routines_.Track(StartRoutine(ShootLaser())); }
    void OverloadTurretGun() override { TurretGun(); }
    void DisableShip() override;
    void ShipDie() override;
    void ShipStop() override;

    void ShootMainGunBullet(const std::vector<std::string>& bulletNames);
    engine::Routine ShootLaser();

    std::vector<engine::Ref<LaserBeam>> lasers;
    // One list per evolve, 0 to 3; SetupShip copies the matching one into laserCharges.
    std::vector<engine::Ref<engine::ParticleSystem>> laserCharges0, laserCharges1, laserCharges2,
        laserCharges3;
    std::vector<engine::Ref<engine::ParticleSystem>> laserCharges;
    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullet;
    std::vector<std::string> specialBullet;

    static constexpr float kChargeTime = 1;
    static constexpr float kBeamTime = 1.25f;

private:
    void CancelLasers();
    ShipRoutines routines_;
};
