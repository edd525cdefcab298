/*
 * Fires bullets, chains lightning and drives the pulsing shield. SetupShip picks the bullet names
 * and chain count for the evolve. The shield cycle can be started by EnableShip or by the
 * SHIP_READY event, and both go through ShipReady, which lets one routine run at a time. ShipStop
 * and ShipDie end that routine and switch the shield off.
 */
#include "ships/craft/ShipTempest.h"

#include "arena/DummyTarget.h"
#include "ships/weapons/LightningManager.h"
#include "ships/weapons/TempestShield.h"

#include "arena/MatchFace.h"
#include "core/EventDispatcher.h"

#include "engine/object/GameObject.h"

void ShipTempest::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    BaseShip::SetupShip(shipId, shipEvolve, shipLevel);
    MakeMuzzleEffects(shootEffects, mainGuns, "ProximoGunShoot");
    // Every set-up used to add a listener, and each one started one more shield cycle.
    if (!listening_) {
        listening_ = true;
        EventDispatcherExtension::RegisterListener(
            this, EventID::SHIP_READY,
            EventDispatcher::Callback(this, "ShipReady", [this](const std::any&) { ShipReady(); }));
    }
    const std::string &n = bulletName, &p = specialBulletName, &m = specialMiddleBulletName,
                      &s = superBulletName;
    // Names pair with mainGuns by index: three for the three mounts of evolve 0, six for the six
    // of later evolves.
    if (shipEvolve == 0) {
        normalBullets = {n, p, p};
        superBulletNames = {m, s, s};
    } else {
        normalBullets = {n, n, p, p, p, p};
        superBulletNames = {m, m, s, s, s, s};
    }
    const auto stage = static_cast<size_t>(shipEvolve);
    // An evolve beyond the table falls back to a chain count of 1.
    turretChainCount = stage < turretChainCounts.size() ? turretChainCounts[stage] : 1;
    dirs.assign(6, 0);
}

void ShipTempest::ShootMainGun(const std::vector<std::string>& names) {
    for (size_t i = 0; i < mainGuns.size() && i < names.size(); ++i)
        ShootFromMount(mainGuns[i], names[i], bulletSpeed, mainGunDamage);
}

void ShipTempest::ActiveTurret() {
    if (!lightningManager)
        return;
    // Set before each attempt, so the bolt uses the current turretDamage.
    lightningManager->SetDamage(turretDamage);
    MatchFace* match = MatchFace::Current();
    engine::Transform* target = match ? match->EnemyNearestToObject(mytransform) : nullptr;
    DummyTarget* dummy = DummyTarget::Instance();
    // No bolt leaves when there is no match, no enemy, or when the nearest one is the dummy
    // target.
    if (target && (!dummy || target != dummy->myTransform()))
        lightningManager->ChainLightning(mytransform, target, turretChainCount, false);
}

void ShipTempest::EnableShip() {
    BaseShip::EnableShip();
    ShipReady();
}

void ShipTempest::ShipReady() {
    // The running check matters because enabling the ship and the event can both arrive; a second
    // cycle would switch the same shield on and off out of step.
    if (!gameObject()->activeInHierarchy() || currentShipEvolve != 3 || shieldCycle_.running())
        return;
    shieldCycle_ = StartRoutine(CoolDownShield(kShieldFirstDelay));
}

engine::Routine ShipTempest::CoolDownShield(float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    // The shield is tested once per cycle, before the charge effect.
    while (tempestShield) {
        tempestShield->ShowEffect();
        co_await engine::WaitForSeconds(kChargeTime);
        tempestShield->ShieldOn(subTurretDamage);
        co_await engine::WaitForSeconds(kHurtTime);
        tempestShield->DisableCollider();
        co_await engine::WaitForSeconds(kFadeTime);
        tempestShield->ShieldOff();
        // With an interval under 1.5 s the off phase is skipped: the next cycle starts next frame.
        const float off = currentSubTurretAttackSpeed - (kChargeTime + kFadeTime);
        // An interval of 4 s gives 4 - 1.5 = 2.5 s off.
        if (off > 0)
            co_await engine::WaitForSeconds(off);
        else
            co_await engine::NextFrame{};
    }
}

void ShipTempest::StopShield() {
    // Stopping the routine midway skips its own closing ShieldOff, so the shield has to be
    // switched off here as well.
    StopRoutine(shieldCycle_);
    if (tempestShield)
        tempestShield->ShieldOff();
}

void ShipTempest::ShipStop() {
    BaseShip::ShipStop();
    StopShield();
}

void ShipTempest::ShipDie() {
    BaseShip::ShipDie();
    StopShield();
}
