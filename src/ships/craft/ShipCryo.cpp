/*
 * Fires the ice guns and fades the ice sprites back in after a shot. SetupShip sizes the name
 * lists and copies the evolve's sprites into mainGunIces and turretIce, which the fade routines
 * then use. TurretGun hides the turret ice, fires and starts the fade, while the overload shot
 * leaves the sprite alone. The shield gets its damage from turretDamage, at evolve 3 set-up and
 * again whenever SetGunDamage runs.
 */
#include "ships/craft/ShipCryo.h"

#include "ships/weapons/CryOHomingIce.h"
#include "ships/weapons/CryOIceShield.h"
#include "ships/weapons/CryoIce.h"

#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <any>

using engine::Vector2;

namespace {
// From this alpha on the fade counts as done, and GrowIce sets the sprites to exactly 1.
constexpr float kIceUp = 0.95f;

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite)
        sprite->color.a = alpha;
}
} // namespace

void ShipCryo::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "CryOGunShoot");
    MakeMuzzleEffects(turretShootEffects, turretGuns, "CryOGunShoot");
    const size_t mounts = shipEvolve < 2 ? 3 : 5;
    normalBullets.assign(mounts, bulletName);
    superBulletNames.assign(mounts, superBulletName);
    turretDoSplashDamage = shipEvolve > 0;
    iceScatterCount = shipEvolve == 0 ? 6 : 8;
    const std::vector<engine::Ref<engine::SpriteRenderer>>* ices[] = {&mainGunIces0, &mainGunIces1,
                                                                      &mainGunIces2, &mainGunIces3};
    const engine::Ref<engine::SpriteRenderer>* turretIces[] = {&turretIce0, &turretIce1, &turretIce2,
                                                               &turretIce3};
    // The tables have one slot per evolve stage, so shipEvolve must be 0 to 3. They hold pointers
    // so that only the chosen stage's list is copied.
    mainGunIces = *ices[shipEvolve];
    turretIce = *turretIces[shipEvolve];
    if (shipEvolve == 3) {
        if (iceShield)
            iceShield->SetupShield(turretDamage);
        subTurretAttackCoolDown = kFirstSpikesAfter;
    }
}

void ShipCryo::SetGunDamage() {
    BaseShip::SetGunDamage();
    // Runs after the base call, so the shield is handed turretDamage as that call leaves it.
    if (iceShield)
        iceShield->SetupShield(turretDamage);
}

void ShipCryo::ShootMainGunBullets(const std::vector<std::string>& names) {
    for (size_t i = 0; i < mainGuns.size() && i < names.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootMainGun(mainGuns[i], names[i]);
    }
}

void ShipCryo::ShootMainGun(engine::Transform* mainGun, const std::string& name) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->ValiantGunShot();
    ShootFromMount(mainGun, name, bulletSpeed, mainGunDamage);
}

void ShipCryo::ShootTurrets() {
    for (const auto& mount : turretGuns)
        if (mount)
            ShootTurret(mount, turretBulletName);
}

void ShipCryo::TurretGun() {
    // Hidden before the shot so that the ice seems to leave the ship; the fade then starts from
    // the same alpha of 0.
    SetAlpha(turretIce, 0);
    ShootTurrets();
    StartRoutine(TurretIceGrowOut());
}

void ShipCryo::OverloadTurretGun() {
    ShootTurrets();
}

void ShipCryo::ShootTurret(engine::Transform* turretGun, const std::string& name) {
    auto* ice = Pooling::Instance()->SpawnBullet<CryoIce>(name);
    ice->myTransform()->setPosition(turretGun->position());
    ice->myTransform()->setLocalEulerAngles(turretGun->localEulerAngles());
    ice->Setup(Vector2(turretGun->up()), turretBulletSpeed, turretDamage);
    // Set on every shot, since a pooled shard could still hold the count from an earlier one.
    ice->scatterCount = iceScatterCount;
}

// Adds each frame's share of the time to alpha. With 0.5 s and frames of 0.05 s the step is 0.1:
// the sprites show 0, 0.1 and so on up to 0.9, then the loop ends and they go to 1. The span is
// only a view, so the sprites must outlive the routine, and null ones are skipped.
engine::Routine ShipCryo::GrowIce(std::span<const engine::Ref<engine::SpriteRenderer>> sprites,
                                  float seconds) {
    float alpha = 0;
    while (alpha < kIceUp) {
        for (const auto& sprite : sprites)
            SetAlpha(sprite, alpha);
        co_await engine::NextFrame{};
        alpha += engine::Time::deltaTime() / seconds;
    }
    for (const auto& sprite : sprites)
        SetAlpha(sprite, 1);
}

engine::Routine ShipCryo::TurretIceGrowOut() {
    // The span covers the member itself; a local copy would be gone by the time the routine
    // resumes. A turretAttackSpeed of 2 gives a fade of about 1 s.
    return GrowIce({&turretIce, 1}, turretAttackSpeed * 0.5f);
}

engine::Routine ShipCryo::MainIceGrowOut() {
    return GrowIce(mainGunIces, attackSpeed * 0.5f);
}

void ShipCryo::SubTurretGun() {
    if (currentShipEvolve == 3)
        ShootSubTurret();
}

void ShipCryo::ShootSubTurret() {
    Pooling* pool = Pooling::Instance();
    const engine::Vector3 at = mytransform->position();
    // The burst's return to the pool is arranged as it is spawned, so nothing here has to keep
    // hold of it.
    pool->ReturnBulletExplode(pool->SpawnBulletExplode("CryO_Ice_Exp", at), 1);
    Vector2 d{1, 1};
    for (int i = 0; i < kSpikes; ++i) {
        auto* spike = pool->SpawnFlare<CryOHomingIce>(subTurretBulletName);
        spike->myTransform()->setPosition(at);
        const std::any pars[] = {d, subTurretBulletSpeed, cryOHomingIceAccel};
        spike->Setup(subTurretDamage, pars);
        // Quarter turns from (1, 1) send the four spikes along the four diagonals. The angle is
        // tied to kSpikes: with another count the spikes would no longer be evenly spread.
        d = Static::VectorByRotateAngle(90, d);
    }
}

void ShipCryo::OnShipIn() {
    if (iceShield)
        iceShield->RestoreShield();
}
