/*
 * Fires the ship's volleys and runs its laser attack. SetupShip fills lists for the evolve at
 * hand: the bullet names, which a volley walks in step with mainGuns, and the lasers and charge
 * glows, which ShootLaser reads. ShootLaser runs as a routine held in routines_, so dying or being
 * disabled ends a pending charge as well as the beams, while ShipStop ends only the beams.
 */
#include "ships/craft/ShipRedTail.h"

#include "arena/LaserBeam.h"

#include "core/InGameSound.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {
InGameSound* RedTailSound() {
    return InGameSound::Instance();
}
} // namespace

void ShipRedTail::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "RedTailGunShoot");
    // Cleared first so that another set-up does not add to the old list. An empty mount leaves a
    // null entry, which the loops over lasers skip.
    lasers.clear();
    for (const auto& mount : turretGuns)
        lasers.emplace_back(mount ? mount->gameObject()->GetComponent<LaserBeam>() : nullptr);
    // Matches the main gun rows that BuildRedTail lays out. shipEvolve indexes this table and
    // charges directly, so it must be 0 to 3; evolve 1 gives three names.
    static constexpr size_t kMounts[] = {2, 3, 5, 5};
    normalBullet.assign(kMounts[shipEvolve], bulletName);
    superBulletNames.assign(kMounts[shipEvolve], superBulletName);
    const std::vector<engine::Ref<engine::ParticleSystem>>* charges[] = {&laserCharges0, &laserCharges1,
                                                                         &laserCharges2, &laserCharges3};
    laserCharges = *charges[shipEvolve];
}

void ShipRedTail::MainGun() {
    if (InGameSound* sound = RedTailSound())
        sound->RedtailGunShot();
    ShootMainGunBullet(normalBullet);
}

void ShipRedTail::OverloadMainGun() {
    if (InGameSound* sound = RedTailSound())
        sound->RedtailGunOverload();
    ShootMainGunBullet(superBulletNames);
}

void ShipRedTail::ShootMainGunBullet(const std::vector<std::string>& names) {
    // Ends at the shorter list, so a mount without a name stays silent.
    for (size_t i = 0; i < mainGuns.size() && i < names.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootFromMount(mainGuns[i], names[i], bulletSpeed, mainGunDamage);
    }
}

engine::Routine ShipRedTail::ShootLaser() {
    for (const auto& charge : laserCharges)
        if (charge)
            charge->Play();
    co_await engine::WaitForSeconds(kChargeTime);
    for (const auto& laser : lasers)
        if (laser)
            laser->ShootLaser(
                turretDamage, kBeamTime, false, 1,
                [] {
                    if (InGameSound* sound = RedTailSound())
                        sound->RedtailRedLaser(true);
                },
                [] {
                    if (InGameSound* sound = RedTailSound())
                        sound->RedtailRedLaser(false);
                });
}

void ShipRedTail::CancelLasers() {
    for (const auto& laser : lasers)
        if (laser)
            laser->CancelLaser();
}

void ShipRedTail::ShipStop() {
    // Kept as built: a charge still running fires its beams when its second is up.
    BaseShip::ShipStop();
    CancelLasers();
}

void ShipRedTail::ShipDie() {
    BaseShip::ShipDie();
    // Ends a charge still waiting, which would otherwise light its beams after CancelLasers had
    // run.
    routines_.StopAll(*this);
    CancelLasers();
}

void ShipRedTail::DisableShip() {
    BaseShip::DisableShip();
    routines_.StopAll(*this);
    CancelLasers();
}
