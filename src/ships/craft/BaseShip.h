#pragma once

#include "ships/craft/ShipLevel.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class ShipController;

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

// What every ship type shares: the figures of its balance record, three gun groups fired by
// cool-down timers each physics step, the damage multipliers fed by power-ups, overload and the
// damage buff, and the evolve stages with their models and mounts. Derived classes decide what a
// shot is; this class decides when shots happen.
class BaseShip : public engine::Component {
public:
    void Awake() override;
    void FixedUpdate() override;

    virtual void SetupShip(const std::string& shipId, int shipEvolve, int shipLevel);
    void GunUpgrade(int upgradeLevel);
    virtual void SetGunDamage();
    void SetDamageBuff(float buff);
    void SetOverLoadDamage(float overload);
    void SetCoolDownRate();
    void SetShipAlpha(float value);

    virtual void MainGun();
    virtual void OverloadMainGun() {}
    virtual void TurretGun() {}
    virtual void OverloadTurretGun() {}
    virtual void SubTurretGun() {}
    virtual void OverloadSubTurretGun() {}

    virtual void EnableShip();
    virtual void DisableShip();
    virtual void ShipStart();
    virtual void ShipDie();
    virtual void ShipStop();

    void PlayFlyinAnimation();
    void PlayFlyOutAnimation();
    // Seconds of the entry clip of the evolve in use (the animator's clip slot), 0 without one.
    float FlyInLength() const;

    engine::Transform* myTransform() const { return mytransform; }
    float ShipPower() const { return shipPower; }

    engine::Transform* mytransform = nullptr;
    engine::Ref<ShipController> shipController;
    engine::Ref<engine::Animator> animator;
    std::vector<ShipLevel> shipLevels;
    int currentShipEvolve = 1;
    int currentShipLevel = 1;
    bool shootable = false;
    std::vector<engine::Ref<engine::ParticleSystem>> shootEffects, turretShootEffects, subTurretShootEffects;
    std::vector<engine::Ref<engine::Transform>> mainGuns, turretGuns, subTurretGuns;
    float baseDamage = 0, turretBaseDamage = 0, subTurretBaseDamage = 0;
    float mainGunDamage = 0, turretDamage = 0, subTurretDamage = 0;
    float shipPower = 0;
    float damageMultiply = 1, turretDamageMultiply = 1, subTurretDamageMultiply = 1;
    float damageBuff = 1;
    float damageOverLoad = 1;
    bool gunUpDamage = false, turretUpDamage = false, subTurretUpDamage = false;
    float attackCoolDown = 0, turretAttackCoolDown = 0, subTurretAttackCoolDown = 0;
    float attackSpeed = 0, turretAttackSpeed = 0, subTurretAttackSpeed = 0;
    float currentAttackSpeed = 0, currentTurretAttackSpeed = 0, currentSubTurretAttackSpeed = 0;
    float bulletSpeed = 18, turretBulletSpeed = 18, subTurretBulletSpeed = 10;
    std::string bulletName = "Bullet", turretBulletName = "Bullet", superBulletName = "Bullet",
                subTurretBulletName = "Bullet";
    float gunCoolDownSpeedMultiple = 1, turretCoolDownSpeedMultiple = 1, subTurretCoolDownSpeedMultiple = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> shipSpriteRenders;

protected:
    // One standard shot: a bullet of that name at the mount, turned as it is, flying along its up.
    void ShootFromMount(engine::Transform* mount, const std::string& name, float speed, float damage);
    // The muzzle effects of one gun group: one pooled effect per mount, parented to it. The group's
    // effects of an earlier set-up go back to the pool first.
    static void MakeMuzzleEffects(std::vector<engine::Ref<engine::ParticleSystem>>& effects,
                                  const std::vector<engine::Ref<engine::Transform>>& mounts,
                                  const std::string& effect);
    static void PlayEffect(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, size_t index);

private:
    // One gun group's timer: fires the normal or the overload volley when it runs out.
    void RunTimer(float& coolDown, float interval, void (BaseShip::*normal)(), void (BaseShip::*overload)());
};
