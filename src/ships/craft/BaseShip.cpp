/*
 * Turns a ship's balance record into damage and fire rates and shoots its gun groups from timers
 * in the physics step. SetupShip loads the base figures; GunUpgrade, the damage buff and the
 * overload change only multipliers, and SetGunDamage and SetCoolDownRate work out the live values
 * from both. FixedUpdate runs the timers while shootable is set and picks the normal or overload
 * volley by the controller's overLoading flag. Bullets and muzzle effects come from the shared
 * pool.
 */
#include "ships/craft/BaseShip.h"

#include "ships/craft/ShipController.h"

#include "arena/Bullet.h"
#include "core/Pooling.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

void BaseShip::Awake() {
    mytransform = transform();
    // The rig holds the ship-type container, which holds this ship type.
    if (engine::Transform* container = mytransform->parent())
        if (engine::Transform* rig = container->parent())
            shipController = rig->gameObject()->GetComponent<ShipController>();
}

void BaseShip::SetupShip(const std::string& shipId, int shipEvolve, int shipLevel) {
    // Precondition: shipId has a record, and shipEvolve, counted from 0, indexes both its damage
    // rows and this type's shipLevels.
    const ShipData& data = *GameData::Instance()->ships[shipId];
    currentShipEvolve = shipEvolve;
    currentShipLevel = shipLevel;
    const float m = Formula::GetShipUpgradeModifier(shipLevel);
    const ShipBaseDamage& row = data.shipBaseDamages.at(static_cast<size_t>(shipEvolve));
    baseDamage = m * row.cannonBaseDamage;
    turretBaseDamage = m * row.turretBaseDamage;
    subTurretBaseDamage = m * row.subTurretBaseDamage;
    attackSpeed = row.cannonAttackSpeed;
    turretAttackSpeed = row.turretAttackSpeed;
    subTurretAttackSpeed = row.subTurretAttackSpeed;
    shipPower = Formula::GetShipPower(shipLevel, shipEvolve, data.rarityMod);
    gunUpDamage = data.mainGunUpDamage;
    turretUpDamage = data.turretGunUpDamage;
    subTurretUpDamage = data.subTurretGunUpDamage;
    // Level 0 gives a factor of 1. It follows the three flags because they decide which multiplier
    // of each pair is reset; the buff and overload factors keep their values through a set-up.
    GunUpgrade(0);
    SetCoolDownRate();
    for (size_t i = 0; i < shipLevels.size(); ++i)
        if (engine::GameObject* model = shipLevels[i].ship)
            model->SetActive(static_cast<int>(i) == shipEvolve);
    const ShipLevel& stage = shipLevels.at(static_cast<size_t>(shipEvolve));
    // The animator belongs to the stage's model, so it is looked up again at each set-up.
    animator = stage.ship ? stage.ship->GetComponent<engine::Animator>() : nullptr;
    if (animator)
        animator->setEnabled(true);
    mainGuns = stage.mainGuns;
    turretGuns = stage.turret;
    subTurretGuns = stage.subTurrets;
}

void BaseShip::GunUpgrade(int upgradeLevel) {
    // Each level adds 35 %, so level 4 gives 2.4. A group whose flag is set then deals 24 instead
    // of 10; otherwise its 0.24 s interval shrinks to 0.1 s. The other multiplier of the pair is
    // left as it is.
    const float f = 1 + 0.35f * static_cast<float>(upgradeLevel);
    (gunUpDamage ? damageMultiply : gunCoolDownSpeedMultiple) = f;
    (turretUpDamage ? turretDamageMultiply : turretCoolDownSpeedMultiple) = f;
    (subTurretUpDamage ? subTurretDamageMultiply : subTurretCoolDownSpeedMultiple) = f;
    SetGunDamage();
    SetCoolDownRate();
}

void BaseShip::SetGunDamage() {
    // Built from the base each time, so repeated calls do not compound: 10 base times 2.4 for the
    // guns, 1.3 buff and 1.3 overload is 40.56.
    const float common = damageBuff * damageOverLoad;
    mainGunDamage = baseDamage * damageMultiply * common;
    turretDamage = turretBaseDamage * turretDamageMultiply * common;
    subTurretDamage = subTurretBaseDamage * subTurretDamageMultiply * common;
}

void BaseShip::SetDamageBuff(float buff) {
    damageBuff = buff;
    SetGunDamage();
}

void BaseShip::SetOverLoadDamage(float overload) {
    damageOverLoad = overload;
    SetGunDamage();
}

void BaseShip::SetCoolDownRate() {
    // The multiple is a rate, so it divides: attackSpeed holds the seconds between volleys, and a
    // smaller value fires faster.
    currentAttackSpeed = attackSpeed / gunCoolDownSpeedMultiple;
    currentTurretAttackSpeed = turretAttackSpeed / turretCoolDownSpeedMultiple;
    currentSubTurretAttackSpeed = subTurretAttackSpeed / subTurretCoolDownSpeedMultiple;
}

void BaseShip::SetShipAlpha(float value) {
    for (const auto& sprite : shipSpriteRenders)
        if (sprite)
            sprite->color = engine::Color{1, 1, 1, value};
}

void BaseShip::FixedUpdate() {
    // The timers stand still while shooting is off, so a group resumes with the wait it had left.
    if (!shootable)
        return;
    // The member pointers dispatch virtually, so a derived ship's own volleys run here.
    RunTimer(attackCoolDown, currentAttackSpeed, &BaseShip::MainGun, &BaseShip::OverloadMainGun);
    RunTimer(turretAttackCoolDown, currentTurretAttackSpeed, &BaseShip::TurretGun,
             &BaseShip::OverloadTurretGun);
    RunTimer(subTurretAttackCoolDown, currentSubTurretAttackSpeed, &BaseShip::SubTurretGun,
             &BaseShip::OverloadSubTurretGun);
}

void BaseShip::RunTimer(float& coolDown, float interval, void (BaseShip::*normal)(),
                        void (BaseShip::*overload)()) {
    // A timer at 0 goes negative on the first step and fires at once. An interval of 0.05 s with
    // 0.02 s steps runs 0.03, 0.01, -0.01 and fires on the third step.
    coolDown -= engine::Time::fixedDeltaTime();
    if (coolDown >= 0)
        return;
    // The overload is asked at the moment the group fires, so an overload begun between two shots
    // switches the next one.
    const bool overloading = shipController && shipController->overLoading;
    (this->*(overloading ? overload : normal))();
    // Set, not added: the overshoot is dropped.
    coolDown = interval;
}

void BaseShip::MainGun() {
    for (size_t i = 0; i < mainGuns.size(); ++i) {
        PlayEffect(shootEffects, i);
        ShootFromMount(mainGuns[i], bulletName, bulletSpeed, mainGunDamage);
    }
}

void BaseShip::ShootFromMount(engine::Transform* mount, const std::string& name, float speed, float damage) {
    if (!mount)
        return;
    Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>(name);
    bullet->myTransform()->setPosition(mount->position());
    bullet->myTransform()->setLocalEulerAngles(mount->localEulerAngles());
    const engine::Vector3 up = mount->up();
    bullet->Setup({up.x, up.y}, speed, damage);
}

void BaseShip::MakeMuzzleEffects(std::vector<engine::Ref<engine::ParticleSystem>>& effects,
                                 const std::vector<engine::Ref<engine::Transform>>& mounts,
                                 const std::string& effect) {
    Pooling* pool = Pooling::Instance();
    // Returned under the object's own name, as the group may have used another effect before.
    for (const auto& old : effects)
        if (old)
            pool->ReturnObject(old->gameObject()->name(), old->gameObject(), 0);
    effects.clear();
    for (const auto& mount : mounts) {
        engine::GameObject* object = pool->SpawnObject(effect, "Effects/");
        object->transform()->SetParent(mount, false);
        object->transform()->setLocalPosition({});
        effects.emplace_back(object->GetComponent<engine::ParticleSystem>());
    }
}

void BaseShip::PlayEffect(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, size_t index) {
    if (index < effects.size() && effects[index])
        effects[index]->Play();
}

void BaseShip::EnableShip() {
    gameObject()->SetActive(true);
}

void BaseShip::DisableShip() {
    gameObject()->SetActive(false);
}

void BaseShip::ShipStart() {
    shootable = true;
}

void BaseShip::ShipStop() {
    shootable = false;
    for (const auto* effects : {&shootEffects, &turretShootEffects})
        for (const auto& effect : *effects)
            if (effect)
                effect->Stop();
}

void BaseShip::ShipDie() {
    ShipStop();
}

float BaseShip::FlyInLength() const {
    const auto index = static_cast<size_t>(currentShipEvolve);
    if (!animator || index >= shipLevels.size())
        return 0;
    const engine::AnimationClip* clip = animator->ClipInSlot(shipLevels[index].flyInAnimation);
    return clip ? clip->length : 0;
}

void BaseShip::PlayFlyinAnimation() {
    gameObject()->SetActive(true);
    if (animator)
        animator->SetTrigger("In");
    // FlyInDone waits for the clip's length, so without a clip the wait is 0 seconds.
    if (shipController)
        StartRoutine(shipController->FlyInDone(FlyInLength()));
}

void BaseShip::PlayFlyOutAnimation() {
    if (animator)
        animator->SetTrigger("Out");
}
