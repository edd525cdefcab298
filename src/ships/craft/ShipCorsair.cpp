/*
 * Fires straight volleys and a delayed turret ripple. SetupShip fills one bullet name per mount,
 * two below evolve 2 and three from there on, and ShootVolley pairs names with guns by index until
 * the shorter list ends. It has to run before the first volley, because the name lists start empty
 * and an empty list fires nothing.
 */
#include "ships/craft/ShipCorsair.h"

#include "ships/weapons/CorsairRocket.h"

#include "core/Pooling.h"

#include "engine/object/GameObject.h"

#include <any>

void ShipCorsair::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "CryOGunShoot");
    const size_t mounts = shipEvolve < 2 ? 2 : 3;
    normalBullets.assign(mounts, bulletName);
    superBullets.assign(mounts, superBulletName);
}

void ShipCorsair::ShootVolley(const std::vector<std::string>& names) {
    for (size_t i = 0; i < mainGuns.size() && i < names.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootMainGun(mainGuns[i], names[i]);
    }
}

void ShipCorsair::ShootMainGun(engine::Transform* gun, const std::string& name) {
    if (!gun)
        return;
    Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(name);
    bullet->myTransform()->setPosition(gun->position());
    bullet->Setup(engine::Vector2(gun->up()), bulletSpeed, mainGunDamage);
}

engine::Routine ShipCorsair::ShootTurret() {
    for (size_t i = 0; i < turretGuns.size(); ++i) {
        if (engine::Transform* mount = turretGuns[i]) {
            auto* rocket = Pooling::Instance()->SpawnBullet<CorsairRocket>(turretBulletName);
            rocket->myTransform()->setPosition(mount->position());
            const std::any args[] = {rocketAcceleration};
            rocket->Setup({0, 1}, rocketInitSpeed, turretDamage, args);
        }
        // The wait follows a null mount too, so the rhythm holds: with the second of three mounts
        // null, the first and third rockets leave 0.3 s apart.
        co_await engine::WaitForSeconds(kRippleStep);
    }
}
