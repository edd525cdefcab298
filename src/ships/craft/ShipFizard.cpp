/*
 * Fires main and side guns in one volley and sends turret missiles after a single target.
 * SetupShip copies the evolve's side mounts into subGuns and makes their muzzle effects from that
 * copy; ShootVolley pairs the two by index. Normal and overload volleys differ only in the main
 * mounts' bullet names, as the side guns use specialBullet in both.
 */
#include "ships/craft/ShipFizard.h"

#include "arena/DummyTarget.h"
#include "ships/weapons/FizardMissile.h"

#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ShipFizard::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    subMainGunDamage = mainGunDamage * 0.5f;
    MakeMuzzleEffects(shootEffects, mainGuns, "FizardGunShoot");
    const std::string &n = bulletName, &p = specialBullet;
    if (shipEvolve < 2) {
        normalBullets = {n, p, p};
        superBulletNames.assign(3, superBulletName);
    } else {
        normalBullets = {n, p, p, p, p};
        superBulletNames.assign(5, superBulletName);
    }
    const std::vector<engine::Ref<engine::Transform>>* sets[] = {&subGunE1, &subGunE2, &subGunE3, &subGunE4};
    // One slot per evolve stage, so shipEvolve must be 0 to 3. The copy has to come before the
    // side effects are made from it.
    subGuns = *sets[shipEvolve];
    MakeMuzzleEffects(subEffects, subGuns, "FizardGunShoot");
}

void ShipFizard::ShootVolley(const std::vector<std::string>& mountNames) {
    // A mount with no effect at its index still fires, just without a flash.
    for (size_t i = 0; i < mainGuns.size() && i < mountNames.size(); ++i)
        ShootMainGun(mainGuns[i], mountNames[i], i < shootEffects.size() ? shootEffects[i].get() : nullptr,
                     mainGunDamage);
    for (size_t j = 0; j < subGuns.size(); ++j)
        ShootMainGun(subGuns[j], specialBullet, j < subEffects.size() ? subEffects[j].get() : nullptr,
                     subMainGunDamage);
}

void ShipFizard::ShootMainGun(engine::Transform* mainGun, const std::string& name,
                              engine::ParticleSystem* effect, float shotDamage, bool /*overLoading*/) {
    if (effect)
        effect->Play();
    ShootFromMount(mainGun, name, bulletSpeed, shotDamage);
}

void ShipFizard::ShootTurretMissle() {
    if (InGameSound* sound = InGameSound::Instance())
        sound->FizardMissile();
    MatchFace* match = MatchFace::Current();
    // One search serves the whole salvo, so its missiles share a target. The dummy stands in when
    // there is no match or no enemy; with no dummy either, the missiles are still launched, with a
    // null target.
    engine::Transform* target = match ? match->EnemyNearestToObject(mytransform) : nullptr;
    if (!target)
        if (DummyTarget* dummy = DummyTarget::Instance())
            target = dummy->myTransform();
    for (const auto& mount : turretGuns) {
        if (!mount)
            continue;
        engine::GameObject* object = Pooling::Instance()->SpawnObject(turretBulletName, "Bullets/");
        auto* missile = object->GetComponent<FizardMissile>();
        missile->myTransform()->setPosition(mount->position());
        missile->Setup(engine::Vector2(mount->up()), turretBulletSpeed, turretDamage);
        missile->Shoot(target, mount->up(), 0, false);
        // Set at every evolve, 0 included, so that a reused missile does not keep a piercing count
        // of 2 from an earlier shot.
        missile->SetPiercing(currentShipEvolve == 3 ? kEvolve3Pierce : 0);
    }
}
