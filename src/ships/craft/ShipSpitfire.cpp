/*
 * Fires a fanned volley, area missiles and flares. SetupShip picks a four- or six-mount layout,
 * which tilts the outer mounts and fills the name and damage lists; both volleys then read these
 * by mount index. Missiles and flares come from the pool, one per turret or sub-turret mount, and
 * take their position, speed and damage at the moment of firing.
 */
#include "ships/craft/ShipSpitfire.h"

#include "ships/weapons/SpitFireGetsu.h"
#include "ships/weapons/SpitfireMissile.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"

#include <any>

using engine::Vector2;

namespace {
InGameSound* SpitfireSound() {
    return InGameSound::Instance();
}
constexpr engine::Vector3 kLaunchAbove{0, 0.5f, 0};
} // namespace

// The name is spelled the same way here, in the missile templates and in the registered effect;
// changing one alone would break the match.
void ShipSpitfire::Start() {
    // Builds the missile blast once before the first hit.
    Pooling* pool = Pooling::Instance();
    for (int i = 0; i < 2; ++i)
        pool->ReturnObject("SpitfireMissleExplode", pool->SpawnObject("SpitfireMissleExplode", "Effects/"),
                           0);
}

void ShipSpitfire::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "SpitfireGunShoot");
    switch (shipEvolve) {
    case 0:
        SpitfireLevel1();
        break;
    case 1:
        SpitfireLevel2();
        break;
    case 2:
        SpitfireLevel3();
        break;
    default:
        SpitfireLevel4();
        break;
    }
}

// Ignores an index past the last mount or an empty mount, so a layout can be applied to a model
// with fewer guns.
void ShipSpitfire::Tilt(size_t mount, float degrees) {
    if (mount < mainGuns.size() && mainGuns[mount])
        mainGuns[mount]->setLocalRotationZ(degrees);
}

// Mounts 1 and 2 stay straight at full damage. The multipliers add up to 3, so a full volley
// carries three times mainGunDamage.
void ShipSpitfire::FourMounts() {
    Tilt(0, 5);
    Tilt(3, -5);
    const std::string &n = bulletName, &p = specialBulletName;
    normalBullet = {n, p, p, n};
    superBulletNames.assign(4, superBulletName);
    damageMultipliers = {0.5f, 1, 1, 0.5f};
}

// The tilt grows by 5 degrees per mount away from the straight middle pair. Four halves and two
// wholes make a volley worth four times mainGunDamage.
void ShipSpitfire::SixMounts() {
    Tilt(0, 10);
    Tilt(1, 5);
    Tilt(4, -5);
    Tilt(5, -10);
    const std::string &n = bulletName, &p = specialBulletName;
    normalBullet = {n, n, p, p, n, n};
    superBulletNames.assign(6, superBulletName);
    damageMultipliers = {0.5f, 0.5f, 1, 1, 0.5f, 0.5f};
}

void ShipSpitfire::SpitfireLevel1() {
    FourMounts();
}

void ShipSpitfire::SpitfireLevel2() {
    FourMounts();
    // Kept from the evolve-1 layout of the other ships; no volley reads them.
    specialBullet = superBulletNames;
    mainShootCount = mainDefaultShootCount = 2;
}

void ShipSpitfire::SpitfireLevel3() {
    SixMounts();
}

void ShipSpitfire::SpitfireLevel4() {
    SixMounts();
}

void ShipSpitfire::MainGun() {
    if (InGameSound* sound = SpitfireSound())
        sound->SpitfireShot();
    ShootMainGunBullet(normalBullet);
}

void ShipSpitfire::OverloadMainGun() {
    if (InGameSound* sound = SpitfireSound())
        sound->SpitfireGunOverload();
    ShootMainGunBullet(superBulletNames);
}

void ShipSpitfire::ShootMainGunBullet(const std::vector<std::string>& names) {
    // The three lists are read in step, so the shortest one sets the number of shots.
    for (size_t i = 0; i < mainGuns.size() && i < names.size() && i < damageMultipliers.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootFromMount(mainGuns[i], names[i], bulletSpeed, mainGunDamage * damageMultipliers[i]);
    }
}

void ShipSpitfire::ShootMissiles(const std::string& name) {
    for (const auto& mount : turretGuns)
        if (mount)
            ShootMissile(mount, nullptr, name);
}

// The launcher must not be null; ShootMissiles skips empty mounts before calling. The sound is
// requested per missile, so two mounts ask for it twice.
void ShipSpitfire::ShootMissile(engine::Transform* launcher, engine::Transform* /*target*/,
                                const std::string& name) {
    if (InGameSound* sound = SpitfireSound())
        sound->SpitfireMissile();
    auto* missile = Pooling::Instance()->SpawnBullet<SpitfireMissile>(name);
    missile->myTransform()->setPosition(launcher->position() + kLaunchAbove);
    missile->Setup(Vector2(launcher->up()), turretBulletSpeed, turretDamage);
    missile->SetAOE(kMissileAoe);
}

void ShipSpitfire::SubTurretGun() {
    Pooling* pool = Pooling::Instance();
    for (const auto& mount : subTurretGuns) {
        if (!mount)
            continue;
        auto* flare = pool->SpawnFlare<SpitFireGetsu>(subTurretBulletName);
        flare->myTransform()->setPosition(mount->position());
        // std::any keeps the exact type of the speed, so the flare has to read it back as that
        // same type.
        const std::any pars[] = {subTurretBulletSpeed};
        flare->Setup(subTurretDamage, pars);
    }
}
