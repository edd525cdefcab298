#pragma once

#include "arena/ShipFace.h"
#include "core/EventID.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class BaseShip;
class DummyTarget;
class LightningManager;
class Magnet;

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
} // namespace engine

// The ship rig of a game scene: the player. It moves after the finger, starts and stops the guns of
// its ship types, takes hits, dies, revives, flies in at the start of a level and out when it is
// won; and it keeps the ship's power state (gun power, overload, shield, magnet, missile salvo,
// boosters, pilot-training perks, damage buff).
class ShipController : public ShipFace {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // ---- Control and life cycle ----
    void SetupShip(const std::string& shipId, int shipLevel, int evolveLevel);
    void ShipGetHit() override;
    engine::Routine ShipDie();
    void Revive();
    void ShipRevive();
    void ShipShoot();
    void ShipStopShooting() override;
    void DisableAllHitBox() override;
    void ShipVulnerable();
    engine::Routine FlyInDone(float time);
    // The exit at a won level; only the first of several starts runs it.
    engine::Routine ToInfinityAndBeyond();
    engine::Routine FlyOut();
    void SetSlow(float value) override;
    bool ChangeControlStyle(bool styleA);
    void ChangeShip(bool isNext);
    void ChangeShipEvolve(int evolve);
    void ChangeShipLevel(int level);

    engine::Transform* myTransform() const { return mytransform; }
    int CurrentShipIndex() const { return currentShipIndex; }
    void setCurrentShipIndex(int index) { currentShipIndex = index; }
    BaseShip* CurrentShip() const;
    float MovingSpeed() const { return movingSpeed; }
    bool ControlStyleA() const { return controlStyleA; }
    float SlowModifier() const override { return slowModifier; }
    int CurrentShipEvolve() const { return currentEvolveLevel; }
    int CurrentShipLevel() const { return currentShipLevel; }

    // ---- Power state ----
    void PowerUp();
    void OverLoad();
    void ShieldUp();
    void ShieldHit();
    void ShieldRecover();
    void TurnOffShield();
    void MagnetUpgrade();
    void CancelMagnet();
    void SetUseMaxMagnetRange(bool useIt);
    void ShootMissle();
    void CancelOverload();
    void ChangeShipPower(int power);
    void SetPilotTraining();
    void SetBooster();
    void UseBooster();
    void CheckDamageBuff();

    int MaxPowerUp() const { return maxPowerUp; }
    int CurrentPowerUp() const { return currentPowerUp; }
    bool Shielding() const { return shielding; }

    // Control and life cycle fields.
    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    bool moveAble = false;
    int currentShipIndex = 0;
    engine::Ref<BaseShip> currentShip;
    std::vector<engine::Ref<BaseShip>> listShips;
    engine::Ref<DummyTarget> dummyTarget;
    engine::Ref<Magnet> magnet;
    bool isDead = false;
    engine::Ref<engine::GameObject> ships;
    float movingSpeed = 35;
    float maxX = 0, maxY = 0;
    engine::Vector2 lastMousePosition;
    bool controlStyleA = true;
    engine::Vector2 transVector;
    bool isMouseDown = false;
    bool beingSlowed = false;
    float slowModifier = 1;
    int currentShipLevel = 1;
    int currentEvolveLevel = 0;
    engine::Vector3 inScreenPosition;
    engine::Vector3 startPosition;
    bool shipOut = false;

    // Power state fields.
    int maxPowerUp = 5;
    int currentPowerUp = 0;
    bool activeOverloadWhenGetGunUpgrade = false;
    float powerUpDamagePercento = 0;
    bool magnetUpgrading = false;
    float magnetUpgradeCoolDown = 0;
    float magnetDefaultRadious = 1.2f;
    bool overLoading = false;
    float overLoadCoolDown = 0;
    float overloadDuration = 6;
    float overloadDamageMultiply = 1.35f;
    bool shielding = false;
    bool shieldHit = false;
    float shieldCoolDown = 0;
    bool shieldCoolDownToBreak = false;
    float shieldDuration = 15;
    float shieldDurationAfterBroken = 2;
    bool gainShieldOnRevive = false;
    float missileDamageMultiply = 1;
    int missileCount = 6;
    bool missileDoSplashDamage = false;
    engine::Ref<LightningManager> lightningManager;
    float lightningBaseDamage = 0;
    bool strikeLightning = false;
    bool ableToStrikeLightning = false;
    float strikeLightningCoolDown = 2.5f;
    engine::Ref<engine::GameObject> shipMagnetEffect, shipShield, shipGunUpgradeEffect, shipOverloadEffect,
        reviveShield;
    bool gunBooster = false, overloadBooster = false, shieldBooster = false;

    static constexpr int gunBoosterPowerUpCount = 2;
    static constexpr float overloadBoosterDuration = 30;
    static constexpr float shieldBoosterDuration = 60;

private:
    void HandlePointer();
    engine::Vector2 PointerWorld() const;
    engine::Vector2 Target(engine::Vector2 p) const;
    void Move(engine::Vector2 p);
    void ForEachShip(void (BaseShip::*call)());
    void SetupEveryTypeById();
    void PostEvent(EventID eventId);
    void ShowItemText(const std::string& key);
    void SetShieldAnimation(bool breaking);

    void ReviveArrived();
    engine::Routine OverloadRoutine();
    engine::Routine ChainLightningRoutine();
    engine::Routine ShieldCoolDownToBreak();
    engine::Routine ShieldCoolDown();
    engine::Routine MagnetRoutine();
    engine::Routine MissileSalvo();
    engine::Routine BoosterRoutine();
    engine::Routine CountDownDamageBuff(float seconds);
    void PowerUpArrived(engine::GameObject* effect);

    // One count-down per effect: a new one replaces the old, a cancel stops it.
    engine::RoutineHandle death_;
    engine::Ref<engine::GameObject> deathEffect_;
    // The targets a missile salvo picks from, kept with their room from one salvo to the next.
    std::vector<engine::Ref<engine::Transform>> missileTargets_;
    engine::RoutineHandle overloadRoutine_, lightningRoutine_, shieldCountDown_, shieldBreak_, magnetRoutine_;
    bool exitStarted_ = false;
};
