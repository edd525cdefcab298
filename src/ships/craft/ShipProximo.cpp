/*
 * Runs main gun volleys and turret charges as tracked routines, so that ShipStop can end those
 * still waiting. SetupShip mixes bulletName and specialBullet over the mounts and picks
 * turretRange, which a sphere is given at launch.
 */
#include "ships/craft/ShipProximo.h"

#include "ships/weapons/ProximoEnergySphere.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <any>

void ShipProximo::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "ProximoGunShoot");
    const std::string &n = bulletName, &p = specialBullet;
    if (shipEvolve < 2) {
        normalBullets = {n, p, p};
        superBulletNames.assign(3, superBulletName);
        turretRange = shipEvolve == 0 ? 2 : 2.3f;
    } else {
        normalBullets = {n, n, n, p, p};
        superBulletNames.assign(5, superBulletName);
        turretRange = 2.3f;
    }
}

engine::Routine ShipProximo::MainGun(const std::vector<std::string>& names) {
    for (size_t i = 0; i < mainGuns.size() && i < names.size(); ++i) {
        // Index 0 for every mount: the shots come one after another, so each replays the first
        // mount's flash.
        PlayEffect(shootEffects, 0);
        ShootMainGun(mainGuns[i], names[i]);
        co_await engine::WaitForSeconds(kVolleyStep / gunCoolDownSpeedMultiple);
    }
}

void ShipProximo::ShootMainGun(engine::Transform* mainGun, const std::string& name) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->ValiantGunShot();
    ShootFromMount(mainGun, name, bulletSpeed, mainGunDamage);
}

engine::Routine ShipProximo::ShootTurretGun() {
    if (turretCharge)
        turretCharge->Play();
    // Position, damage and range are read after this wait, so the sphere starts from where the
    // ship is by then and with its current values.
    co_await engine::WaitForSeconds(kChargeTime);
    auto* sphere = Pooling::Instance()->SpawnFlare<ProximoEnergySphere>(turretBulletName);
    // With no first mount, or a null one, the sphere starts at the ship's own position.
    engine::Transform* from = mainGuns.empty() || !mainGuns[0] ? mytransform : mainGuns[0].get();
    sphere->myTransform()->setPosition(from->position());
    const std::any pars[] = {engine::Vector2{0, 1}, turretBulletSpeed, turretRange, currentShipEvolve, this};
    sphere->Setup(turretDamage, pars);
    // Kept as built: after each sphere the turret's interval goes back to the base one, so a power
    // level's fire-rate bonus lasts only until the next sphere.
    currentTurretAttackSpeed = turretAttackSpeed;
}

void ShipProximo::PlayFlareEffect() {
    if (flareEffect)
        flareEffect->Play();
}

void ShipProximo::ShipStop() {
    BaseShip::ShipStop();
    // Volleys and charges pause between steps, so one left running would go on to fire after the
    // ship has stopped.
    routines_.StopAll(*this);
}
