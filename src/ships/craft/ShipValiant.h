#pragma once

#include "ships/craft/BaseShip.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"

#include <array>
#include <string>
#include <vector>

class ValiantRailBullet;

namespace engine {
class LineRenderer;
}

// The ship every new player starts with: a main gun that mixes in special volleys from evolve 1, a
// rotating turret that fires aimed bursts, and at evolve 3 a rail gun that strikes along its whole
// length at once.
class ShipValiant : public BaseShip {
public:
    void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) override;
    void MainGun() override;
    void OverloadMainGun() override;
    void TurretGun() override;
    void OverloadTurretGun() override;
    void SubTurretGun() override;
    void OverloadSubTurretGun() override;
    void ShipStop() override;

    void ShootMainGunBullet(const std::vector<std::string>& bulletNames);
    // The name is one of the ship's own fields, which outlive its routines, so it is not copied.
    engine::Routine ShootTurretBullet(float delayTime, int bulletCount, const std::string& bulletName);
    engine::Routine RailGun();
    void DetectHit(engine::Vector3 source, engine::Vector3 destination, float width, float length);
    // A homing-missile volley from the sub-turret mounts (nothing fires it).
    void ShootSubTurret();

    std::vector<std::string> superBulletNames;
    std::vector<std::string> normalBullet;
    std::vector<std::string> specialBullet;
    int mainShootCount = 0;
    int mainDefaultShootCount = 0;
    std::vector<engine::Ref<engine::Transform>> turrets;
    engine::Ref<engine::Transform> turret;
    std::vector<engine::Ref<engine::LineRenderer>> railTrails;
    std::vector<engine::Ref<engine::ParticleSystem>> railShootEffects;
    int railGunCollideMask = 0;
    bool railGunShooting = false;

    // Rail beams travel at this speed for the picture; their hit is instant.
    static constexpr float kRailSpeed = 70;
    static constexpr float kRailWidth = 0.5f;

private:
    void StartBurst(const std::string& name);
    // The nearest on-screen enemy's position, if there is one.
    bool NearestEnemy(engine::Vector3& position) const;
    void HideRails();
    void Track(engine::RoutineHandle handle);
    std::vector<engine::Collider2D*> railHits_;
    std::vector<engine::RoutineHandle> weaponRoutines_;
};
