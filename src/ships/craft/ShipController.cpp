/*
 * Drives the player's ship from entry to exit: the drag that moves it, hits, death and revive, and
 * the timed overload, shield, magnet and missile powers. The ship types in listShips share this
 * one controller; shooting and power changes go to them all, while currentShip is the one that
 * flies. Long actions are routines, and the flags isDead, shipOut, moveAble and invulnerable
 * decide what is allowed meanwhile. The entry ends in FlyInDone, which outside the tutorial arms
 * the ship and starts the level; the win path runs through ToInfinityAndBeyond and FlyOut to
 * LevelWin.
 */
#include "ships/craft/ShipController.h"

#include "arena/DummyTarget.h"
#include "arena/HeatSeekingMissile.h"
#include "ships/craft/BaseShip.h"
#include "ships/pickups/Magnet.h"
#include "ships/weapons/LightningManager.h"

#include "arena/DialsFace.h"
#include "arena/HudFace.h"
#include "arena/MatchFace.h"
#include "arena/NaviFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayEvents.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <array>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr std::string_view kControlStyleKey = "ControlStyle";
constexpr float kRevivedProtection = 1.5f;
constexpr float kDeathToLose = 2;
constexpr float kDeathEffectParking = 5; // after the loss, in real seconds
constexpr float kExitDelay = 0.8f;
constexpr float kFlyOutToWin = 2.2f;
constexpr float kStrongMagnetTime = 10;
constexpr float kStrongMagnetRange = 5;

void Show(engine::GameObject* object, bool show) {
    if (object)
        object->SetActive(show);
}

MatchFace* Match() {
    return MatchFace::Current();
}

// The overload and shield count-downs stand still between waves at wealth rank 3.
float CountDownStep() {
    MatchFace* match = Match();
    // With no match the rate is 1, plain frame time; a rate of 0 holds the count-down.
    return engine::Time::deltaTime() * (match ? match->PowerupCountDownRate() : 1);
}

// Pilot-training figures by rank 0 to 3.
struct TrainingRow {
    int maxPowerUp;
    float overloadDuration, overloadMultiply;
    float shieldDuration, shieldAfterBroken;
    int missiles;
    float missileMultiply;
    float magnetRadius, scatterFactor;
};
constexpr std::array<TrainingRow, 4> kTraining = {{
    {4, 6, 1.3f, 15, 2, 6, 1, 1.2f, 1},
    {5, 7.2f, 1.3f, 22.5f, 2, 6, 1.25f, 1.56f, 1},
    {5, 7.2f, 1.5f, 22.5f, 3, 8, 1.25f, 1.56f, 0.7f},
    {5, 7.2f, 1.5f, 22.5f, 3, 8, 1.25f, 1.56f, 0.7f},
}};
const TrainingRow& Row(int rank) {
    // Ranks outside the table use its nearest row, so 5 reads row 3.
    return kTraining[static_cast<size_t>(std::clamp(rank, 0, 3))];
}
} // namespace

// ------------------------------------------------------------------ control and life cycle

void ShipController::Awake() {
    mytransform = transform();
    constexpr size_t kMissileTargetRoom = 128; // the busiest formation on screen
    missileTargets_.reserve(kMissileTargetRoom);
    boxCollider = GetComponent<engine::BoxCollider2D>();
    controlStyleA = engine::SettingsStore::GetInt(kControlStyleKey, 1) == 1;
    // The second child of the rig holds the ship types; it is hidden on death and shown on revive
    // as one.
    if (mytransform->childCount() > 1)
        ships = mytransform->GetChild(1)->gameObject();
}

void ShipController::Start() {
    // The half unit keeps the ship's centre inside the screen edge; Target clamps to these limits.
    maxY = Static::MaxY() - 0.5f;
    maxX = Static::MaxX() - 0.5f;
    magnet = GetComponent<Magnet>();
    dummyTarget = DummyTarget::Instance();
    if (Static::testMode) {
        for (size_t k = 0; k < listShips.size(); ++k) {
            if (!listShips[k])
                continue;
            // In test mode each slot flies its own ship id at the evolve set on it, unlike
            // SetupShip, which loads one id into every type.
            listShips[k]->SetupShip(ShipData::IdOf(static_cast<int>(k)), listShips[k]->currentShipEvolve,
                                    currentShipLevel);
            if (static_cast<int>(k) == currentShipIndex)
                currentShip = listShips[k];
            else
                listShips[k]->gameObject()->SetActive(false);
        }
    }
    // After the magnet look-up, because the training sets the magnet's range.
    SetPilotTraining();
    MatchFace* match = Match();
    if (!match || (!match->isEndless() && !match->isTestShip()))
        SetBooster();
}

BaseShip* ShipController::CurrentShip() const {
    return currentShip.get();
}

void ShipController::SetupShip(const std::string& shipId, int shipLevel, int evolveLevel) {
    currentShipLevel = shipLevel;
    currentEvolveLevel = evolveLevel;
    const ShipData& data = *GameData::Instance()->ships[shipId];
    currentShip = nullptr;
    for (size_t i = 0; i < listShips.size(); ++i) {
        BaseShip* type = listShips[i];
        if (!type)
            continue;
        // Every type is set up with the same record, so whichever one flies, the fallback
        // included, has this ship's figures.
        type->SetupShip(shipId, evolveLevel, shipLevel);
        // The first type of that name wins; a later one with the same name is hidden like the
        // rest.
        if (type->gameObject()->name() == data.shipName && !currentShip) {
            currentShip = type;
            currentShipIndex = static_cast<int>(i);
        } else {
            type->gameObject()->SetActive(false);
        }
    }
    // Only some ship types are built; a ship without its type on the rig flies as the first one.
    if (!currentShip && !listShips.empty() && listShips.front()) {
        engine::Log::Info("ship: no ship type \"{}\" on the rig, {} flies as \"{}\"", data.shipName, shipId,
                          listShips.front()->gameObject()->name());
        currentShip = listShips.front();
        currentShipIndex = 0;
    }
    CheckDamageBuff();
    if (lightningManager)
        lightningManager->SetDamage(lightningBaseDamage * Formula::GetShipUpgradeModifier(shipLevel));
}

void ShipController::Update() {
    HandlePointer();
}

void ShipController::HandlePointer() {
    const bool overUI = engine::EventSystem::IsPointerOverGameObject();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a widget never arms a drag, even when the finger then slides over the field.
        isMouseDown = !overUI;
        if (isMouseDown) {
            lastMousePosition = PointerWorld();
            // Style A keeps the finger's offset from the ship: pressed at (1, -2) with the ship at
            // (0, 0), a slide to (2, -2) gives the target (1, 0), so the ship does not jump to the
            // finger. Style B flies one unit above the finger.
            transVector =
                controlStyleA ? lastMousePosition - Vector2(mytransform->position()) : Vector2{0, 1};
        }
        return;
    }
    if (engine::Input::GetMouseButtonUp(0))
        isMouseDown = false;
    // A drag that slides over a widget pauses but stays armed, and goes on once the finger is back
    // over the field.
    if (overUI || !engine::Input::GetMouseButton(0) || !isMouseDown)
        return;
    const Vector2 p = PointerWorld();
    Move(p);
    lastMousePosition = p;
}

Vector2 ShipController::PointerWorld() const {
    const engine::Vector2 screen = engine::Input::mousePosition();
    engine::Camera* camera = engine::Camera::main();
    // Without a camera the raw screen position is used.
    return camera ? Vector2(camera->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
}

Vector2 ShipController::Target(Vector2 p) const {
    const Vector2 t = controlStyleA ? p - transVector : p + Vector2{0, 1};
    return {std::clamp(t.x, -maxX, maxX), std::clamp(t.y, -maxY, maxY)};
}

void ShipController::Move(Vector2 p) {
    const Vector2 position = mytransform->position();
    const float step = movingSpeed * engine::Time::deltaTime();
    Vector2 t = Target(p);
    // During the exit moveAble is false and shipOut true, so neither branch runs and the drag
    // leaves the exit tween alone.
    if (moveAble) {
        const Vector2 n = Vector2::MoveTowards(position, t, step);
        // The slow scales the distance covered, not the target: a step of 0.4 at modifier 0.5
        // moves 0.2.
        const Vector2 next = beingSlowed ? position + (n - position) * slowModifier : n;
        mytransform->setPosition({next.x, next.y, 0});
    } else if (!shipOut) {
        // Entry, death, revive and pause: sideways only.
        t.y = position.y;
        const Vector2 next = Vector2::MoveTowards(position, t, step);
        mytransform->setPosition({next.x, next.y, 0});
    }
}

void ShipController::ShipGetHit() {
    // A dead ship cannot die again (two hits in one step, or a beam on the wreck).
    if (invulnerable || isDead)
        return;
    if (!shielding) {
        death_ = StartRoutine(ShipDie());
        return;
    }
    // A shield that is already breaking absorbs further hits without restarting its break.
    if (shieldHit)
        return;
    Pooling* pool = Pooling::Instance();
    pool->ReturnObject("Fx_Enemies_Shield_Hit",
                       pool->SpawnObject("Fx_Enemies_Shield_Hit", mytransform->position(), true, "Effects/"),
                       1);
    ShieldHit();
}

void ShipController::OnTriggerEnter2D(engine::Collider2D* other) {
    // Any collider tagged Bullet counts as a hit, even without a Bullet component; that component
    // is only needed to tell the bullet it struck.
    if (!other->CompareTag("Bullet"))
        return;
    ShipGetHit();
    if (Bullet* bullet = other->GetComponent<Bullet>())
        bullet->HitEnemy(nullptr);
}

engine::Routine ShipController::ShipDie() {
    // All types stop their guns, as ShipShoot started them all.
    ForEachShip(&BaseShip::ShipDie);
    Pooling* pool = Pooling::Instance();
    deathEffect_ = pool->SpawnObject("CharacterDie", mytransform->position(), true, "Effects/");
    // Parked again in any case, even when a revive cuts the death short.
    pool->ReturnObject("CharacterDie", deathEffect_, kDeathToLose + kDeathEffectParking);
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShipExplode();
    isDead = true;
    Show(shipGunUpgradeEffect, false);
    // Drops pending Invoke calls such as ShipVulnerable, so none fires during the death.
    CancelInvoke();
    moveAble = false;
    CancelMagnet();
    // Also takes the guns back from full power to currentPowerUp; the collected power itself is
    // left alone here.
    CancelOverload();
    Show(ships, false);
    DisableAllHitBox();
    // Time for a revive: Revive stops this routine, and only a wait that runs out loses the game.
    co_await engine::WaitForSeconds(kDeathToLose);
    if (MatchFace* match = Match())
        match->GameLose();
}

void ShipController::Revive() {
    // A revive ends the death: its pending loss would revive the ship a second time.
    StopRoutine(death_);
    if (deathEffect_)
        Pooling::Instance()->ReturnObject("CharacterDie", deathEffect_.get(), 0);
    deathEffect_ = nullptr;
    // Protection holds through the 1 s flight into the screen and the 1.5 s after ReviveArrived,
    // 2.5 s in all; isDead stays set until the arrival.
    invulnerable = true;
    Show(ships, true);
    moveAble = false;
    mytransform->setPosition(startPosition);
    if (!gainShieldOnRevive)
        Show(reviveShield, true);
    if (magnet)
        magnet->CheckItem();
    engine::Tweens::Kill(mytransform);
    engine::Tweens::Move(mytransform, inScreenPosition, 1)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = engine::Ref<ShipController>(this)] {
            // The ship may be gone when the tween ends; the Ref then tests false.
            if (self)
                self->ReviveArrived();
        });
    // The earned shield starts its count-down here, during the flight in, and is skipped when the
    // ship returns only to fly out.
    MatchFace* match = Match();
    if (gainShieldOnRevive && !(match && match->isGameEnd()))
        ShieldUp();
    if (GameData* data = GameData::Instance();
        data && data->dataKeeper && data->dataKeeper->GetMaxLevel() > 1)
        data->dataKeeper->CountRevivePerHour();
}

void ShipController::ReviveArrived() {
    isDead = false;
    MatchFace* match = Match();
    // A win while dead needs the revive only to play the exit, so the ship is not armed again.
    if (match && match->isGameEnd()) {
        StartRoutine(ToInfinityAndBeyond());
    } else {
        ShipRevive();
        ShipShoot();
        PostEvent(EventID::SHIP_READY);
    }
    Invoke("ShipVulnerable", kRevivedProtection, [this] { ShipVulnerable(); });
}

// Gives back movement and the hit box but not the guns, which ShipShoot starts separately.
void ShipController::ShipRevive() {
    Show(shipGunUpgradeEffect, false);
    isDead = false;
    moveAble = true;
    Show(ships, true);
    if (magnet)
        magnet->CheckItem();
    if (boxCollider)
        boxCollider->setEnabled(true);
}

void ShipController::ShipShoot() {
    ForEachShip(&BaseShip::ShipStart);
}

void ShipController::ShipStopShooting() {
    ForEachShip(&BaseShip::ShipStop);
}

void ShipController::DisableAllHitBox() {
    if (boxCollider)
        boxCollider->setEnabled(false);
}

void ShipController::ShipVulnerable() {
    Show(reviveShield, false);
    invulnerable = false;
}

// BaseShip::PlayFlyinAnimation starts this with the length of the entry clip as the wait.
engine::Routine ShipController::FlyInDone(float time) {
    shipOut = false;
    co_await engine::WaitForSeconds(time);
    shipOut = false;
    if (InGameSound* sound = InGameSound::Instance())
        sound->PlayShipEngine(0.1f, false);
    MatchFace* match = Match();
    // The tutorial takes over here: this routine leaves the ship unarmed and the level unstarted.
    if (match && match->ShowTutorial()) {
        PostEvent(EventID::ShipInPosition);
        co_return;
    }
    // The ship is armed before StartLevel, and the boosters come after it, with SHIP_IN and
    // SHIP_READY posted last. UseBooster only starts a routine, so the events do not wait for the
    // boosters to finish.
    invulnerable = false;
    ShipRevive();
    ShipShoot();
    if (match)
        match->StartLevel();
    UseBooster();
    PostEvent(EventID::SHIP_IN);
    PostEvent(EventID::SHIP_READY);
}

engine::Routine ShipController::ToInfinityAndBeyond() {
    // Winning while dead reaches here twice (the exit revives the ship, and the revive's arrival
    // starts the exit because the match is over): only the first run leaves, so LevelWin comes once.
    if (exitStarted_)
        co_return;
    exitStarted_ = true;
    if (isDead) {
        Revive();
        co_await engine::WaitUntil([this] { return !isDead; });
    }
    // Waits for the last enemies to go, then 0.8 s more; with none left it departs at once. A
    // match that disappears also ends the wait.
    MatchFace* match = Match();
    if (match && !match->Enemies().empty()) {
        co_await engine::WaitUntil([] { return !Match() || Match()->Enemies().empty(); });
        co_await engine::WaitForSeconds(kExitDelay);
    }
    // Control, hit box, guns and powers go off before shipOut is set; from then on PowerUp,
    // OverLoad, ShieldUp and MagnetUpgrade refuse new pick-ups.
    moveAble = false;
    DisableAllHitBox();
    ShipStopShooting();
    TurnOffShield();
    CancelMagnet();
    CancelOverload();
    if (currentShip)
        currentShip->PlayFlyOutAnimation();
    shipOut = true;
    engine::Tweens::Kill(mytransform);
    // The glide to this point takes 0.75 s and FlyOut adds 2.2 s, so LevelWin comes about 2.95 s
    // after this line.
    engine::Tweens::Move(mytransform, {0, -1, 0}, 0.75f)
        .OnComplete([self = engine::Ref<ShipController>(this)] {
            if (self)
                self->StartRoutine(self->FlyOut());
        });
}

engine::Routine ShipController::FlyOut() {
    co_await engine::WaitForSeconds(kFlyOutToWin);
    if (InGameSound* sound = InGameSound::Instance())
        sound->StopShipEngine();
    if (MatchFace* match = Match())
        match->LevelWin();
}

void ShipController::SetSlow(float value) {
    // A value of 1 or more ends the slow; the modifier never speeds the ship up.
    beingSlowed = value < 1;
    slowModifier = std::min(value, 1.f);
}

bool ShipController::ChangeControlStyle(bool styleA) {
    controlStyleA = styleA;
    engine::SettingsStore::SetInt(kControlStyleKey, styleA ? 1 : 0);
    return controlStyleA;
}

void ShipController::ChangeShip(bool isNext) {
    const int count = static_cast<int>(listShips.size());
    if (count == 0)
        return;
    // Adding count before the modulo keeps the index from going negative: with 3 ships, back from
    // 0 gives (0 + 3 - 1) % 3 = 2.
    currentShipIndex = isNext ? (currentShipIndex + 1) % count : (currentShipIndex + count - 1) % count;
    for (int i = 0; i < count; ++i) {
        BaseShip* type = listShips[static_cast<size_t>(i)];
        if (!type)
            continue;
        if (i == currentShipIndex) {
            currentShip = type;
            type->EnableShip();
        } else {
            type->DisableShip();
        }
    }
}

void ShipController::ChangeShipEvolve(int evolve) {
    currentEvolveLevel = evolve;
    SetupEveryTypeById();
}

void ShipController::ChangeShipLevel(int level) {
    currentShipLevel = level;
    SetupEveryTypeById();
}

// Here the slot index names the ship id, so each type gets its own record, as in the test-mode
// set-up.
void ShipController::SetupEveryTypeById() {
    for (size_t i = 0; i < listShips.size(); ++i)
        if (listShips[i])
            listShips[i]->SetupShip(ShipData::IdOf(static_cast<int>(i)), currentEvolveLevel,
                                    currentShipLevel);
}

// The call goes through the member pointer virtually, so overrides in derived ships run; empty
// slots are skipped.
void ShipController::ForEachShip(void (BaseShip::*call)()) {
    for (const auto& type : listShips)
        if (type)
            (type.get()->*call)();
}

void ShipController::PostEvent(EventID eventId) {
    EventDispatcherExtension::PostEvent(this, eventId);
}

// ------------------------------------------------------------------ power state

void ShipController::PowerUp() {
    if (shipOut)
        return;
    // At the cap a pick-up adds no power; with gun rank 3 it gives an overload instead.
    if (currentPowerUp >= maxPowerUp) {
        if (activeOverloadWhenGetGunUpgrade)
            OverLoad();
        return;
    }
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject("Fx_powerUp_Damage", mytransform->position(), true, "Effects/");
    // The pooled effect's trail may still hold points of its last flight; clearing it avoids a
    // streak across the screen. GetChild(2) needs at least three children.
    if (effect->transform()->childCount() > 2)
        if (auto* trail =
                effect->transform()->GetChild(2)->gameObject()->GetComponent<engine::TrailRenderer>())
            trail->Clear();
    const Vector2 from = mytransform->position();
    Vector3 target = NaviFace::Current() ? NaviFace::Current()->NextPowerUpPosition() : Vector3{};
    target.z = 0;
    const Vector2 offset = Vector2(target) - from;
    const float d = offset.magnitude();
    // A zero distance would divide by zero, so the direction then falls back to up.
    const Vector2 u = d > 0 ? offset / d : Vector2{0, 1};
    int k = engine::Random::Range(8, 16);
    if (engine::Random::value() < 0.5f)
        k = -k;
    // The way point lies halfway along, turned 8 to 16 degrees to a random side, which bends the
    // path. Time grows with distance: for d = 8 the point is 4 units out and the flight takes 1 s.
    const Vector2 middle = from + Static::VectorByRotateAngle(static_cast<float>(k), u) * (0.5f * d);
    const std::array<Vector3, 2> path = {Vector3{middle.x, middle.y, 0}, target};
    engine::Tweens::Path(effect->transform(), path, 0.125f * d, engine::PathType::CatmullRom)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self = engine::Ref<ShipController>(this), fx = engine::Ref<engine::GameObject>(effect)] {
            if (self)
                self->PowerUpArrived(fx);
        });
}

void ShipController::PowerUpArrived(engine::GameObject* effect) {
    Pooling* pool = Pooling::Instance();
    // Two power-ups in flight can both arrive at the cap: the later one does what a pick-up at the
    // cap does.
    if (currentPowerUp < maxPowerUp) {
        Show(shipGunUpgradeEffect, false);
        Show(shipGunUpgradeEffect, true);
        ++currentPowerUp;
        // During an overload the guns stay at full power until it ends.
        const int level = overLoading ? maxPowerUp : currentPowerUp;
        // With 2 collected and a cap of 4, a third one during an overload raises currentPowerUp to
        // 3 while the guns stay at 4; CancelOverload then sets them to 3.
        for (const auto& type : listShips)
            if (type)
                type->GunUpgrade(level);
        if (NaviFace* navi = NaviFace::Current())
            navi->InCreaseNumPowerActived();
        if (effect)
            pool->ReturnObject(
                "Fx_powerUp_Damage_Exp",
                pool->SpawnObject("Fx_powerUp_Damage_Exp", effect->transform()->position(), true, "Effects/"),
                0.8f);
    }
    // The flying effect goes back to the pool even when it added no power.
    if (effect)
        pool->ReturnObject("Fx_powerUp_Damage", effect, 0);
    if (activeOverloadWhenGetGunUpgrade)
        OverLoad();
}

void ShipController::OverLoad() {
    if (shipOut)
        return;
    if (overloadBooster) {
        overloadBooster = false;
        overLoadCoolDown = overloadBoosterDuration;
    } else {
        // A refresh tops up and does not add: with 2 s left and a duration of 6 it becomes 6,
        // while a longer remainder is kept.
        overLoadCoolDown = std::max(overLoadCoolDown, overloadDuration);
    }
    HudFace* hud = HudFace::Current();
    // The running OverloadRoutine reads overLoadCoolDown each frame, so the new value alone
    // extends an overload in progress; only the dial and the overlay need a refresh.
    if (overLoading) {
        if (DialsFace* dials = DialsFace::Current())
            dials->OverLoadCoolDown(overLoadCoolDown, true);
        if (hud) {
            hud->OverloadOff();
            hud->OverloadOn();
        }
        Show(shipOverloadEffect, true);
        return;
    }
    if (shipOverloadEffect) {
        Show(shipOverloadEffect, true);
        engine::Transform* fx = shipOverloadEffect->transform();
        engine::Tweens::Kill(fx);
        fx->setLocalScale({0, 0, 1});
        engine::Tweens::Scale(fx, Vector3{1, 1, 1}, 0.3f);
    }
    if (hud)
        hud->OverloadOn();
    StopRoutine(overloadRoutine_);
    overloadRoutine_ = StartRoutine(OverloadRoutine());
    if (DialsFace* dials = DialsFace::Current())
        dials->OverLoadCoolDown(overLoadCoolDown, false);
    if (ableToStrikeLightning) {
        StopRoutine(lightningRoutine_);
        lightningRoutine_ = StartRoutine(ChainLightningRoutine());
    }
}

engine::Routine ShipController::OverloadRoutine() {
    for (const auto& type : listShips)
        if (type) {
            type->SetOverLoadDamage(overloadDamageMultiply);
            type->GunUpgrade(maxPowerUp);
        }
    overLoading = true;
    // The level has no overload overlay to report it, so the ship does, as it does its shield.
    EventDispatcher::Publish(OverloadChanged{true});
    while (true) {
        co_await engine::NextFrame{};
        overLoadCoolDown -= CountDownStep();
        if (overLoadCoolDown <= 0)
            break;
    }
    // Cleared first, so the StopRoutine in CancelOverload does not stop the routine that is making
    // the call.
    overloadRoutine_ = {};
    CancelOverload();
}

void ShipController::CancelOverload() {
    // The count-down stops with the overload, so the next one runs alone and at its own pace.
    StopRoutine(overloadRoutine_);
    StopRoutine(lightningRoutine_);
    overLoadCoolDown = 0;
    overLoading = false;
    // Published on each cancel, even when no overload was running, so listeners must accept a
    // repeated false.
    EventDispatcher::Publish(OverloadChanged{false});
    for (const auto& type : listShips)
        if (type) {
            type->SetOverLoadDamage(1);
            type->GunUpgrade(currentPowerUp);
        }
    Show(shipOverloadEffect, false);
    if (HudFace* hud = HudFace::Current())
        hud->OverloadOff();
    strikeLightning = false;
    if (DialsFace* dials = DialsFace::Current())
        dials->CancelOverloadCoolDown();
}

engine::Routine ShipController::ChainLightningRoutine() {
    strikeLightning = true;
    while (true) {
        MatchFace* match = Match();
        engine::Transform* target = match ? match->EnemyNearestToObject(mytransform) : nullptr;
        // The nearest target can be the dummy, which lightning leaves out; the loop keeps running
        // and looks again after the cool-down.
        if (target && lightningManager && !(dummyTarget && target == dummyTarget->myTransform()))
            lightningManager->ChainLightning(mytransform, target, 3, false);
        co_await engine::WaitForSeconds(strikeLightningCoolDown);
        if (!strikeLightning)
            break;
    }
}

void ShipController::ShieldUp() {
    if (shipOut)
        return;
    // The booster is spent by the first shield raised; later ones use the trained duration.
    if (shieldBooster) {
        shieldBooster = false;
        shieldCoolDown = shieldBoosterDuration;
    } else {
        shieldCoolDown = std::max(shieldCoolDown, shieldDuration);
    }
    if (shielding) {
        // A pick-up during the break mends the shield instead of raising a second one.
        if (shieldHit)
            ShieldRecover();
        if (DialsFace* dials = DialsFace::Current())
            dials->ShieldCoolDown(shieldCoolDown, true);
        return;
    }
    if (shipShield) {
        engine::Transform* shield = shipShield->transform();
        Show(shipShield, true);
        if (shield->childCount() > 2) {
            shield->GetChild(1)->gameObject()->SetActive(true);
            shield->GetChild(2)->gameObject()->SetActive(false);
        }
        // Ends a shrinking tween left by TurnOffShield, whose completion would hide the shield
        // just shown.
        engine::Tweens::Kill(shield);
        shield->setLocalScale({0, 0, 1});
        engine::Tweens::Scale(shield, Vector3{1, 1, 1}, 0.3f);
    }
    shielding = true;
    shieldHit = false;
    EventDispatcher::Publish(ShieldChanged{true});
    if (DialsFace* dials = DialsFace::Current())
        dials->ShieldCoolDown(shieldCoolDown, false);
    StopRoutine(shieldCountDown_);
    shieldCountDown_ = StartRoutine(ShieldCoolDownToBreak());
}

engine::Routine ShipController::ShieldCoolDownToBreak() {
    shieldCoolDownToBreak = true;
    while (true) {
        co_await engine::NextFrame{};
        shieldCoolDown -= CountDownStep();
        if (shieldCoolDown <= 0)
            break;
    }
    shieldCoolDownToBreak = false;
    co_await engine::NextFrame{};
    shieldCountDown_ = {};
    // A broken shield is ended by its break routine.
    if (!shieldHit)
        TurnOffShield();
}

void ShipController::ShieldHit() {
    shieldHit = true;
    StopRoutine(shieldBreak_);
    shieldBreak_ = StartRoutine(ShieldCoolDown());
    if (DialsFace* dials = DialsFace::Current())
        dials->ShieldCoolDown(std::min(shieldCoolDown, shieldDurationAfterBroken), true);
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShieldHitEffect(true);
    if (HudFace* hud = HudFace::Current())
        hud->ShieldBreak(true);
}

engine::Routine ShipController::ShieldCoolDown() {
    SetShieldAnimation(true);
    // The break does not outlast the shield: with 15 s left and 2 allowed after a hit it takes 2
    // s, with 0.8 s left it takes 0.8.
    float left = std::min(shieldCoolDown, shieldDurationAfterBroken);
    while (true) {
        co_await engine::NextFrame{};
        // Plain frame time, unlike the shield's own count-down: a breaking shield does not stand
        // still between waves.
        left -= engine::Time::deltaTime();
        if (left <= 0)
            break;
    }
    // Cleared before TurnOffShield, which stops whatever handle is stored; otherwise it would stop
    // this routine.
    shieldBreak_ = {};
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShieldDownEffect();
    TurnOffShield();
}

void ShipController::ShieldRecover() {
    shieldHit = false;
    StopRoutine(shieldBreak_);
    SetShieldAnimation(false);
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShieldHitEffect(false);
    if (HudFace* hud = HudFace::Current())
        hud->ShieldBreak(false);
}

void ShipController::SetShieldAnimation(bool breaking) {
    if (!shipShield)
        return;
    if (auto* animator = shipShield->GetComponent<engine::Animator>())
        animator->Play(breaking ? "Break" : "Idle");
}

void ShipController::TurnOffShield() {
    // Stops both timers, so neither can end a shield raised after this.
    StopRoutine(shieldCountDown_);
    StopRoutine(shieldBreak_);
    shieldCoolDown = 0;
    shieldCoolDownToBreak = false;
    shielding = false;
    shieldHit = false;
    EventDispatcher::Publish(ShieldChanged{false});
    SetShieldAnimation(false);
    if (shipShield) {
        engine::Transform* shield = shipShield->transform();
        engine::Tweens::Kill(shield);
        engine::Tweens::Scale(shield, Vector3{0.1f, 0.1f, 1}, 0.3f)
            .OnComplete(
                [shieldObject = engine::Ref<engine::GameObject>(shipShield)] { Show(shieldObject, false); });
    }
}

void ShipController::MagnetUpgrade() {
    if (shipOut)
        return;
    // Set to 10 s, not added, so a second pick-up restarts the time.
    magnetUpgradeCoolDown = kStrongMagnetTime;
    if (magnetUpgrading) {
        if (DialsFace* dials = DialsFace::Current())
            dials->MagnetCoolDown(kStrongMagnetTime, true);
        return;
    }
    magnetUpgrading = true;
    // Runs once the effect has grown, or at once without one: only then does the range widen and
    // the count start. A ship that is dead by that time has the magnet cancelled instead.
    auto grown = [self = engine::Ref<ShipController>(this)] {
        if (!self)
            return;
        if (DialsFace* dials = DialsFace::Current())
            dials->MagnetCoolDown(kStrongMagnetTime, false);
        if (self->isDead) {
            self->CancelMagnet();
            return;
        }
        self->StopRoutine(self->magnetRoutine_);
        self->magnetRoutine_ = self->StartRoutine(self->MagnetRoutine());
    };
    if (!shipMagnetEffect) {
        grown();
        return;
    }
    Show(shipMagnetEffect, true);
    engine::Transform* fx = shipMagnetEffect->transform();
    engine::Tweens::Kill(fx);
    fx->setLocalScale({0, 0, 1});
    engine::Tweens::Scale(fx, Vector3{1, 1, 1}, 0.5f).OnComplete(grown);
}

engine::Routine ShipController::MagnetRoutine() {
    if (magnet)
        magnet->magnetRange = kStrongMagnetRange;
    while (true) {
        co_await engine::NextFrame{};
        magnetUpgradeCoolDown -= engine::Time::deltaTime();
        if (magnetUpgradeCoolDown <= 0)
            break;
    }
    magnetRoutine_ = {};
    CancelMagnet();
}

void ShipController::CancelMagnet() {
    StopRoutine(magnetRoutine_);
    magnetUpgradeCoolDown = 0;
    magnetUpgrading = false;
    // Back to the radius of the wealth rank, set in SetPilotTraining.
    if (magnet)
        magnet->magnetRange = magnetDefaultRadious;
    if (InGameSound* sound = InGameSound::Instance())
        sound->StopMagnetLoop();
    if (DialsFace* dials = DialsFace::Current())
        dials->CancelMagnetCoolDown();
    if (shipMagnetEffect) {
        engine::Transform* fx = shipMagnetEffect->transform();
        engine::Tweens::Kill(fx);
        engine::Tweens::Scale(fx, Vector3{0, 0, 1}, 0.5f)
            .OnComplete(
                [effect = engine::Ref<engine::GameObject>(shipMagnetEffect)] { Show(effect, false); });
    }
}

void ShipController::SetUseMaxMagnetRange(bool useIt) {
    if (magnet)
        magnet->useMaxRange = useIt;
}

void ShipController::ShootMissle() {
    if (!isDead)
        StartRoutine(MissileSalvo());
}

engine::Routine ShipController::MissileSalvo() {
    const int n = missileCount;
    Vector2 heading{0, 1};
    std::vector<engine::Ref<engine::Transform>>& targets = missileTargets_;
    // The buffer is shared by all salvos. It is filled and used up before this routine's only
    // wait, so two salvos cannot mix their targets.
    targets.clear();
    if (MatchFace* match = Match())
        for (engine::Transform* enemy : match->EnemiesOnScreen())
            targets.emplace_back(enemy);
    if (InGameSound* sound = InGameSound::Instance())
        sound->RocketLaunch();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* object =
            Pooling::Instance()->SpawnObject("HeatSeekingMissile", mytransform->position(), true, "Bullets/");
        auto* missile = object->GetComponent<HeatSeekingMissile>();
        missile->SetDamage(currentShip ? currentShip->currentShipLevel : currentShipLevel,
                           missileDamageMultiply);
        // Picks are independent, so several missiles may chase one enemy. With none on screen they
        // go for the dummy target, or get no target when there is no dummy.
        engine::Transform* target =
            targets.empty()
                ? (dummyTarget ? dummyTarget->myTransform() : nullptr)
                : targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))]
                      .get();
        missile->Shoot(target, {heading.x, heading.y, 0}, 0, missileDoSplashDamage);
        // Spreads the volley evenly round the circle from straight up: 6 missiles leave 60 degrees
        // apart, 8 leave 45 apart.
        heading = Static::VectorByRotateAngle(360.f / static_cast<float>(n), heading);
    }
    // A co_await makes this function a coroutine, which its Routine return type needs.
    co_await engine::NextFrame{};
}

void ShipController::ChangeShipPower(int power) {
    // Taken as given and not held to maxPowerUp; the caller keeps the range.
    currentPowerUp = power;
    for (const auto& type : listShips)
        if (type)
            type->GunUpgrade(power);
    if (NaviFace* navi = NaviFace::Current())
        navi->SetNumPowerActivated(power);
}

void ShipController::SetPilotTraining() {
    // Without a save every rank is 0, the first table row.
    DataKeeper* keeper = GameData::Keeper();
    const int gun = keeper ? keeper->GetGunUpgradeLevel() : 0;
    const int overload = keeper ? keeper->GetOverloadLevel() : 0;
    const int shield = keeper ? keeper->GetShieldLevel() : 0;
    const int missile = keeper ? keeper->GetMissileLevel() : 0;
    const int wealth = keeper ? keeper->GetWealthLevel() : 0;
    // Going from rank 0 to rank 1 lifts the cap from 4 to 5, so in GunUpgrade the top factor goes
    // from 2.4 to 2.75.
    maxPowerUp = Row(gun).maxPowerUp;
    powerUpDamagePercento = gun >= 2 ? 4 : 0;
    // Rank 3 shares its table figures with rank 2; what it adds is a switch in each branch.
    activeOverloadWhenGetGunUpgrade = gun >= 3;
    overloadDuration = Row(overload).overloadDuration;
    overloadDamageMultiply = Row(overload).overloadMultiply;
    ableToStrikeLightning = overload >= 3;
    shieldDuration = Row(shield).shieldDuration;
    shieldDurationAfterBroken = Row(shield).shieldAfterBroken;
    gainShieldOnRevive = shield >= 3;
    missileCount = Row(missile).missiles;
    missileDamageMultiply = Row(missile).missileMultiply;
    missileDoSplashDamage = missile >= 3;
    magnetDefaultRadious = Row(wealth).magnetRadius;
    if (MatchFace* match = Match()) {
        match->DropItemDisappearRate(Row(wealth).scatterFactor);
        match->DropItemPauseCountDownWhileWaveEnd(wealth >= 3);
    }
    if (NaviFace* navi = NaviFace::Current())
        navi->SetPowerBarCount();
    if (magnet)
        magnet->magnetRange = magnetDefaultRadious;
}

void ShipController::SetBooster() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    if (!play)
        return;
    // Only noted here; BoosterRoutine uses them after the fly-in.
    gunBooster = play->IsGunBoostActived();
    overloadBooster = play->IsOverLoadBoostActived();
    shieldBooster = play->IsShieldBoostActived();
    EventDispatcher::Publish(BoostersChosen{gunBooster, shieldBooster, overloadBooster});
}

void ShipController::UseBooster() {
    StartRoutine(BoosterRoutine());
}

void ShipController::ShowItemText(const std::string& key) {
    HudFace* hud = HudFace::Current();
    UILocalization* texts = UILocalization::Instance();
    if (!hud)
        return;
    // Without localization the key itself is shown.
    hud->ShowGetItemText(texts ? texts->GetLocalizedValue(key) : key, mytransform->position());
    hud->SetTextStyleItemText(key);
}

engine::Routine ShipController::BoosterRoutine() {
    // With all three boosters the second power-up comes at 0.5 s, the overload at 1 s and the
    // shield at 1.5 s. OverLoad and ShieldUp clear their own flags, as these also select the
    // booster's duration; the gun flag is cleared here.
    if (gunBooster) {
        ShowItemText("txt_booster_gun");
        PowerUp();
        co_await engine::WaitForSeconds(0.5f);
        PowerUp();
        gunBooster = false;
        EventDispatcher::Publish(BoosterUsed{});
    }
    if (overloadBooster) {
        co_await engine::WaitForSeconds(0.5f);
        OverLoad();
        ShowItemText("txt_booster_overload");
        EventDispatcher::Publish(BoosterUsed{});
    }
    if (shieldBooster) {
        co_await engine::WaitForSeconds(0.5f);
        ShowItemText("txt_booster_shield");
        ShieldUp();
        EventDispatcher::Publish(BoosterUsed{});
    }
}

void ShipController::CheckDamageBuff() {
    DataKeeper* keeper = GameData::Keeper();
    const int left = keeper ? keeper->GetBuffRemainTime("DAMAGE_BOOST") : 0;
    if (left >= 1) {
        for (const auto& type : listShips)
            if (type)
                type->SetDamageBuff(1.3f);
        return;
    }
    StartRoutine(CountDownDamageBuff(static_cast<float>(left)));
}

engine::Routine ShipController::CountDownDamageBuff(float seconds) {
    // Real time, so the end of the buff does not shift with the game's time scale.
    co_await engine::WaitForSecondsRealtime(seconds);
    for (const auto& type : listShips)
        if (type)
            type->SetDamageBuff(1);
}
