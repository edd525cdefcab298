/*
 * Builds the eight ship types as object trees and registers the templates for their shots and
 * effects. Each builder creates a ship object, sets names and speeds, then adds one model per
 * evolve with its gun mounts and any extra parts that type needs. Ships and projectiles are tied
 * together by name: the strings given to a ship are the ones its shots are registered under.
 * BuildRedTail loads a laser template while it builds, so that template has to be registered
 * before BuildShipTypes is called.
 */
#include "ships/craft/ShipTypesTemplates.h"

#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "ships/craft/ShipCorsair.h"
#include "ships/craft/ShipCorvus.h"
#include "ships/craft/ShipCryo.h"
#include "ships/craft/ShipFizard.h"
#include "ships/craft/ShipModelMotion.h"
#include "ships/craft/ShipOutAnimationEvent.h"
#include "ships/craft/ShipProximo.h"
#include "ships/craft/ShipRedTail.h"
#include "ships/craft/ShipSpitfire.h"
#include "ships/craft/ShipTempest.h"
#include "ships/weapons/CorsairBullet.h"
#include "ships/weapons/CorsairRocket.h"
#include "ships/weapons/CorvusClone.h"
#include "ships/weapons/CorvusShuriken.h"
#include "ships/weapons/CryOHomingIce.h"
#include "ships/weapons/CryOIceShield.h"
#include "ships/weapons/CryoIce.h"
#include "ships/weapons/CryoIceFragment.h"
#include "ships/weapons/FizardMissile.h"
#include "ships/weapons/LightningManager.h"
#include "ships/weapons/ProximoBullet.h"
#include "ships/weapons/ProximoEnergySphere.h"
#include "ships/weapons/ShipBullet.h"
#include "ships/weapons/SpitFireGetsu.h"
#include "ships/weapons/SpitfireMissile.h"
#include "ships/weapons/TempestBullet.h"
#include "ships/weapons/TempestShield.h"

#include "arena/ShipTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using namespace ShipTemplateParts;
// ---- The ships' entry and exit clips, their shots and gun mounts ----
constexpr float kEntryClipLength = 1.2f;
// Travels as the float of the FlyInMove event. The rise ends 0.2 s before the 1.2 s entry clip
// does, so the model is in place when the clip's last event fires.
constexpr float kEntryRiseTime = 1.0f;
constexpr float kExitClipLength = 1.6f;
// Engines charge for the first 0.8 s, then the model leaves. With a rise of 0.6 s it is gone at
// 1.4 s, inside the 1.6 s clip; a longer rise would outlast the clip.
constexpr float kExitLeaveAt = 0.8f;
constexpr float kExitRiseTime = 0.6f;
constexpr float kBulletSpeed = 18;
constexpr float kMainGunY = 0.45f;
constexpr float kMainGunSpread = 0.22f; // between neighbouring mounts
constexpr float kTurretY = 0.25f;
constexpr float kTurretSpread = 0.28f;
// Half the distance between the two sub-turrets: BuildStage passes twice this value as the spread.
constexpr float kSubTurretX = 0.5f;

// Corvus: the clone leaves from just above the nose.
constexpr Vector3 kCloneSpawn{0, 0.6f, 0};
constexpr float kCloneSpeed = 10;
// Cryo.
constexpr float kIceShardSpeed = 12;
constexpr float kHomingIceSpeed = 10;
constexpr Vector3 kIceShieldPosition{0, 0.85f, 0};
constexpr Vector2 kIceShieldSize{1.3f, 0.3f};
// Spitfire.
constexpr float kSpitfireMissileSpeed = 10;
constexpr float kGetsuSpeed = 12;
// Tempest.
constexpr float kTempestShieldRadius = 1.25f;
// Indexed by evolve; ShipTempest::SetupShip picks its chain count from here.
const std::vector<int> kTempestChains = {2, 3, 3, 4};
// Proximo.
constexpr float kSphereSpeed = 8;
// Fizard: the side guns of each evolve's model (x, y).
const std::array<std::vector<Vector2>, 4> kFizardSideGuns = {{
    {{-0.55f, 0.1f}, {0.55f, 0.1f}},
    {{-0.6f, 0.1f}, {0.6f, 0.1f}},
    {{-0.65f, 0.05f}, {0.65f, 0.05f}},
    {{-0.65f, 0.05f}, {0.65f, 0.05f}, {-0.8f, -0.1f}, {0.8f, -0.1f}},
}};
// Goes both into the ship's turret speed and into the missile template, so the two agree.
constexpr float kFizardMissileSpeed = 9;
constexpr float kFizardMissileTurn = 300;
// Corsair.
constexpr float kRocketInitSpeed = 2;
constexpr float kRocketAcceleration = 20;

// Mounts per evolve of each gun group.
using Counts = std::array<int, 4>;
// Each array is indexed by evolve, so {4, 4, 6, 6} means four mounts at evolves 0 and 1 and six at
// evolves 2 and 3.
struct Layout {
    Counts mains, turrets, subs;
};

// ---- Ship models ----

// The entry clip rises the model; a ship type that needs to know when it is in gets an event at
// the clip's end.
std::shared_ptr<const engine::AnimatorController> BuildShipAnimator(bool shipInEvent) {
    using Mode = engine::AnimatorCondition::Mode;
    auto c = std::make_shared<engine::AnimatorController>();
    // A looping clip without events, which holds the model at rest between entry and exit.
    c->clips["Idle"] = {"Idle", 1, true, {}};
    std::vector<engine::AnimationEvent> in = {{0, "FlyInMove", "", kEntryRiseTime, 0}};
    // Added after FlyInMove, which keeps the events in order of time. Without this flag nothing
    // raises OnShipIn, so a handler for it would wait in vain.
    if (shipInEvent)
        in.push_back({kEntryClipLength, "OnShipIn", "", 0, 0});
    c->clips["In"] = {"In", kEntryClipLength, false, in};
    // FlyOutMove and FlyOut share the same moment: the first carries the duration of the rise, the
    // second marks the departure itself.
    c->clips["Out"] = {"Out",
                       kExitClipLength,
                       false,
                       {{0, "EngineCharge", "", 0, 0},
                        {kExitLeaveAt, "FlyOutMove", "", kExitRiseTime, 0},
                        {kExitLeaveAt, "FlyOut", "", 0, 0}}};
    c->states = {{"Idle", "Idle", 1}, {"In", "In", 1}, {"Out", "Out", 1}};
    c->defaultState = "Idle";
    c->parameters = {{"In", engine::AnimatorParameterType::Trigger, 0},
                     {"Out", engine::AnimatorParameterType::Trigger, 0}};
    // The first two entries name no source state and wait for their trigger. The third has no
    // condition and is taken at the end of the entry clip, which returns the model to Idle. Out
    // has no such entry, so a ship that has left stays in Out until the In trigger is set.
    c->transitions = {
        {"", "In", {{"In", Mode::If, 0}}, false, 1},
        {"", "Out", {{"Out", Mode::If, 0}}, false, 1},
        {"In", "Idle", {}, true, 1},
    };
    return c;
}

// Mounts in a row centred on x = 0.
std::vector<engine::Ref<engine::Transform>> Row(GameObject& model, const char* name, int count, float y,
                                                float spread) {
    std::vector<engine::Ref<engine::Transform>> mounts;
    for (int i = 0; i < count; ++i) {
        // Shifts the row by half its width. Four mounts at a spread of 0.22 land on -0.33, -0.11,
        // 0.11 and 0.33; a single mount lands on 0. The division is done in float, since integer
        // division would push even counts off centre. Index 0 is the mount with the lowest x, an
        // order the per-mount name and tilt lists rely on.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spread;
        mounts.emplace_back(Child(model, name, {x, y, 0})->transform());
    }
    return mounts;
}

// One evolve stage: the model (its own sprite, larger per evolve), its animator and mounts.
ShipLevel BuildStage(GameObject& ship, const std::string& key, int evolve, const Layout& layout,
                     bool shipInEvent = false) {
    // Key and evolve make up the sprite name, so "cryo" at evolve 2 asks for "ship_cryo_e2". The
    // mounts below are children of this model and therefore move with it and go inactive with it.
    GameObject* model = Child(ship, "Evolve" + std::to_string(evolve));
    AddSprite(*model, "ship_" + key + "_e" + std::to_string(evolve), "Player");
    model->AddComponent<engine::Animator>(ShipAnimator(shipInEvent));
    model->AddComponent<ShipModelMotion>();
    model->AddComponent<ShipOutAnimationEvent>();
    // evolve indexes arrays of four, so it must be 0 to 3.
    const auto e = static_cast<size_t>(evolve);
    ShipLevel stage;
    stage.ship = model;
    stage.mainGuns = Row(*model, "MainGun", layout.mains[e], kMainGunY, kMainGunSpread);
    stage.turret = Row(*model, "TurretMount", layout.turrets[e], kTurretY, kTurretSpread);
    // Two sub-turrets at a spread of 1 sit at -0.5 and 0.5. A count of zero gives an empty list,
    // which is how a ship goes without a gun group.
    stage.subTurrets = Row(*model, "SubTurret", layout.subs[e], -0.1f, 2 * kSubTurretX);
    // One model shows at a time, and a new ship starts with evolve 0; the other three wait
    // inactive.
    model->SetActive(evolve == 0);
    return stage;
}

// Gives the bullet and turret speeds a shared default of 18. Builders that want a slower turret
// shot overwrite turretBulletSpeed afterwards, so their assignment has to follow this call. The
// sub-turret speed is not set here, and ships that fire from one set it themselves.
template <typename T> T* ShipType(GameObject& ships, const char* name) {
    GameObject* object = Child(ships, name);
    auto* ship = object->AddComponent<T>();
    ship->bulletSpeed = ship->turretBulletSpeed = kBulletSpeed;
    return ship;
}

// A template because the ship is passed as its concrete type. The sub-turret name can be left out
// by ships whose layout has no sub-turrets.
template <typename T>
void SetShipNames(T& ship, const char* normal, const char* super, const char* turret,
                  const char* subTurret = "Bullet") {
    ship.bulletName = normal;
    ship.superBulletName = super;
    ship.turretBulletName = turret;
    ship.subTurretBulletName = subTurret;
}

void BuildSpitfire(GameObject& ships) {
    auto* ship = ShipType<ShipSpitfire>(ships, "Spitfire");
    SetShipNames(*ship, "SpitfireBullet", "SpitfireSuperBullet", "SpitfireMissile", "SpitFireGetsu");
    ship->specialBulletName = "SpitfireInnerBullet";
    ship->overloadMissile = "SpitfireSuperMissile";
    ship->turretBulletSpeed = kSpitfireMissileSpeed;
    ship->subTurretBulletSpeed = kGetsuSpeed;
    // The main gun counts have to agree with ShipSpitfire: evolves 0 and 1 use its four-mount
    // layout, evolves 2 and 3 its six-mount one. With fewer mounts here, the last names and
    // multipliers would go unused.
    for (int e = 0; e < 4; ++e)
        ship->shipLevels.push_back(
            BuildStage(*ship->gameObject(), "spitfire", e, {{4, 4, 6, 6}, {2, 2, 2, 2}, {2, 2, 2, 2}}));
}

void BuildRedTail(GameObject& ships) {
    auto* ship = ShipType<ShipRedTail>(ships, "RedTail");
    SetShipNames(*ship, "RedTailBullet", "RedTailSuperBullet", "Bullet");
    // Pointers to the four lists let the loop pick one by evolve.
    std::vector<engine::Ref<engine::ParticleSystem>>* charges[] = {
        &ship->laserCharges0, &ship->laserCharges1, &ship->laserCharges2, &ship->laserCharges3};
    for (int e = 0; e < 4; ++e) {
        ShipLevel stage =
            BuildStage(*ship->gameObject(), "redtail", e, {{2, 3, 5, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}});
        // Each turret mount is a beam of its own, with its charge glow.
        const int beams = e < 2 ? 1 : 2;
        // The layout above asks for no turret mounts because they are made here: the beam object
        // itself is the mount, and ShipRedTail::SetupShip asks each turret mount for its
        // LaserBeam. One beam sits at x = 0, two at -0.14 and 0.14.
        for (int i = 0; i < beams; ++i) {
            GameObject* beam = engine::Instantiate(*engine::Templates::Load("Prefabs/Bullets/LaserTest"),
                                                   stage.ship->transform());
            beam->setName("TurretMount");
            const float x = (static_cast<float>(i) - static_cast<float>(beams - 1) / 2) * kTurretSpread;
            beam->transform()->setLocalPosition({x, kTurretY, 0});
            beam->GetComponent<engine::LineRenderer>()->setColor({1, 0.3f, 0.25f, 1});
            stage.turret.emplace_back(beam->transform());
            charges[e]->emplace_back(AddBurst(*Child(*beam, "Charge"), {1, 0.4f, 0.3f, 1}, 0.12f, false));
        }
        // Pushed after the beams are in place, since shipLevels receives a copy and later
        // additions to stage would not reach it.
        ship->shipLevels.push_back(stage);
    }
}

void BuildFizard(GameObject& ships) {
    auto* ship = ShipType<ShipFizard>(ships, "Fizard");
    SetShipNames(*ship, "FizardBullet", "FizardSuperBullet", "FizardMissile");
    ship->specialBullet = "FizardSideBullet";
    ship->turretBulletSpeed = kFizardMissileSpeed;
    // Same order as kFizardSideGuns, so index e selects both a model's positions and the list they
    // go into.
    std::vector<engine::Ref<engine::Transform>>* sides[] = {&ship->subGunE1, &ship->subGunE2, &ship->subGunE3,
                                                            &ship->subGunE4};
    for (int e = 0; e < 4; ++e) {
        ShipLevel stage =
            BuildStage(*ship->gameObject(), "fizard", e, {{3, 3, 5, 5}, {2, 2, 2, 2}, {0, 0, 0, 0}});
        // The side guns hang under the evolve's own model, two on the first three and four on the
        // last. They are kept apart from the main gun row, so the row's spacing does not apply to
        // them.
        for (Vector2 p : kFizardSideGuns[static_cast<size_t>(e)])
            sides[e]->emplace_back(Child(*stage.ship, "SideGun", Vector3(p))->transform());
        ship->shipLevels.push_back(stage);
    }
}

void BuildProximo(GameObject& ships) {
    auto* ship = ShipType<ShipProximo>(ships, "Proximo");
    SetShipNames(*ship, "ProximoBullet", "ProximoSuperBullet", "ProximoEnergySphere");
    ship->specialBullet = "ProximoSideBullet";
    ship->turretBulletSpeed = kSphereSpeed;
    for (int e = 0; e < 4; ++e)
        ship->shipLevels.push_back(
            BuildStage(*ship->gameObject(), "proximo", e, {{3, 3, 5, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // Both effects hang on the ship object and not on a model, so one instance serves all four
    // evolves and stays when the model changes.
    ship->turretCharge = AddBurst(*Child(*ship->gameObject(), "TurretCharge", {0, 0.5f, 0}),
                                  {0.75f, 0.55f, 1, 1}, 0.15f, false);
    ship->flareEffect =
        AddBurst(*Child(*ship->gameObject(), "FlareEffect"), {0.75f, 0.55f, 1, 1}, 0.25f, false);
}

void BuildTempest(GameObject& ships) {
    auto* ship = ShipType<ShipTempest>(ships, "Tempest");
    SetShipNames(*ship, "TempestBullet", "TempestSuperBullet", "Bullet");
    ship->specialBulletName = "TempestSideBullet";
    ship->specialMiddleBulletName = "TempestMiddleBullet";
    ship->turretChainCounts = kTempestChains;
    // Three mounts at evolve 0 and six afterwards match the lengths of the name lists in
    // ShipTempest::SetupShip.
    for (int e = 0; e < 4; ++e)
        ship->shipLevels.push_back(
            BuildStage(*ship->gameObject(), "tempest", e, {{3, 6, 6, 6}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    GameObject* shieldObject = Child(*ship->gameObject(), "ElectricShield");
    shieldObject->setLayer(Layer("PlayerWeapon"));
    auto* shield = shieldObject->AddComponent<TempestShield>();
    shield->circleCollider = shieldObject->AddComponent<engine::CircleCollider2D>();
    shield->circleCollider->setRadius(kTempestShieldRadius);
    // Off from the start, so the shield does not collide before its cycle switches it on. The
    // shield object hangs on the ship and is therefore shared by the evolves, though ShipReady
    // starts it at evolve 3 alone.
    shield->circleCollider->setEnabled(false);
    // Each tuple carries the address of the field to fill, so both pictures are built the same
    // way. They sit one step behind the ship and start hidden.
    for (auto [field, name, sprite] :
         {std::tuple{&shield->electricShield, "Shield", "tempest_shield"},
          std::tuple{&shield->electricShieldCharge, "Charge", "tempest_shield_charge"}}) {
        GameObject* part = Child(*shieldObject, name);
        AddSprite(*part, sprite, "Player", -1);
        part->SetActive(false);
        *field = part;
    }
    ship->tempestShield = shield;
    auto* lightning = Child(*ship->gameObject(), "LightningManager")->AddComponent<LightningManager>();
    // Enemies and their bullets get separate masks, so the lightning can search for each on its
    // own.
    lightning->enemyMask = engine::LayerMask::GetMask({"Enemy"});
    lightning->bulletMask = engine::LayerMask::GetMask({"EnemyBullet"});
    ship->lightningManager = lightning;
}

void BuildCorvus(GameObject& ships) {
    auto* ship = ShipType<ShipCorvus>(ships, "Corvus");
    SetShipNames(*ship, "CorvusBullet", "CorvusSuperBullet", "CorvusShuriken");
    ship->subTurretBulletSpeed = kCloneSpeed;
    ship->shurikenContainer = Child(*ship->gameObject(), "ShurikenRing")->transform();
    for (int e = 0; e < 4; ++e) {
        ShipLevel stage =
            BuildStage(*ship->gameObject(), "corvus", e, {{3, 3, 5, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}});
        // One spawn point per evolve, added in order, so the evolve number is also the index into
        // cloneSpawnPositions.
        ship->cloneSpawnPositions.emplace_back(Child(*stage.ship, "CloneSpawn", kCloneSpawn)->transform());
        ship->shipLevels.push_back(stage);
    }
}

void BuildCryo(GameObject& ships) {
    auto* ship = ShipType<ShipCryo>(ships, "Cryo");
    SetShipNames(*ship, "CryOBullet", "CryOSuperBullet", "CryOIce", "CryOHomingIce");
    ship->turretBulletSpeed = kIceShardSpeed;
    ship->subTurretBulletSpeed = kHomingIceSpeed;
    // The main guns get a list of ice sprites per evolve, the turret a single sprite, hence the
    // two kinds of pointer table.
    std::vector<engine::Ref<engine::SpriteRenderer>>* mainIces[] = {&ship->mainGunIces0, &ship->mainGunIces1,
                                                                    &ship->mainGunIces2, &ship->mainGunIces3};
    engine::Ref<engine::SpriteRenderer>* turretIces[] = {&ship->turretIce0, &ship->turretIce1,
                                                         &ship->turretIce2, &ship->turretIce3};
    // The callback below outlives this function, so it keeps a Ref that it can test when the event
    // arrives, not the bare pointer.
    const engine::Ref<ShipCryo> cryo = ship;
    for (int e = 0; e < 4; ++e) {
        ShipLevel stage =
            BuildStage(*ship->gameObject(), "cryo", e, {{3, 3, 5, 5}, {1, 1, 2, 2}, {0, 0, 0, 0}}, true);
        // The entry's last event raises the shield the first time.
        stage.ship->GetComponent<ShipModelMotion>()->OnAnimationEvent("OnShipIn",
                                                                      [cryo](const engine::AnimationEvent&) {
                                                                          if (cryo)
                                                                              cryo->OnShipIn();
                                                                      });
        // Each main gun gets its own ice, in mount order. The turret gets one, on the first mount
        // even where there are two. Calling front() needs a turret mount at every evolve, which
        // the counts {1, 1, 2, 2} provide; a zero there would read from an empty vector.
        for (const auto& mount : stage.mainGuns)
            mainIces[e]->emplace_back(
                AddSprite(*Child(*mount->gameObject(), "Ice"), "cryo_gun_ice", "Player", 1));
        *turretIces[e] =
            AddSprite(*Child(*stage.turret.front()->gameObject(), "Ice"), "cryo_gun_ice", "Player", 1);
        ship->shipLevels.push_back(stage);
    }
    // Placed on the ship, ahead of the models' guns at y = 0.85, so that one shield serves all
    // evolves.
    GameObject* shieldObject = Child(*ship->gameObject(), "IceShield", kIceShieldPosition);
    shieldObject->setLayer(Layer("PlayerWeapon"));
    auto* shield = shieldObject->AddComponent<CryOIceShield>();
    shield->spriteRenderer = AddSprite(*shieldObject, "cryo_ice_shield", "Player", 1);
    shield->boxCollider = shieldObject->AddComponent<engine::BoxCollider2D>();
    shield->boxCollider->setSize(kIceShieldSize);
    ship->iceShield = shield;
}

void BuildCorsair(GameObject& ships) {
    auto* ship = ShipType<ShipCorsair>(ships, "Corsair");
    SetShipNames(*ship, "CorsairBullet", "CorsairSuperBullet", "CorsairRocket");
    // The rocket's launch speed and acceleration are fields of their own; turretBulletSpeed keeps
    // the default from ShipType.
    ship->rocketInitSpeed = kRocketInitSpeed;
    ship->rocketAcceleration = kRocketAcceleration;
    for (int e = 0; e < 4; ++e)
        ship->shipLevels.push_back(
            BuildStage(*ship->gameObject(), "corsair", e, {{2, 2, 3, 3}, {2, 2, 4, 4}, {0, 0, 0, 0}}));
}

// ---- Projectiles ----

GameObject& ShotBody(GameObject& root, const std::string& sprite, Vector2 collider, const char* layer) {
    // Shared base of the shots and flares. The layer is left to the caller because bullets go on
    // PlayerBullet and flares on PlayerWeapon, while both carry the same tag and are drawn in the
    // same sorting layer.
    root.setTag("Bullet");
    root.setLayer(Layer(layer));
    AddSprite(root, sprite, "PlayerBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize(collider);
    return root;
}

// For shots that need nothing beyond a body and a bullet component; T chooses the behaviour, with
// ShipBullet as the default. The lambda captures by value because the strings are parameters of
// this call and would be gone when the template is built later.
template <typename T = ShipBullet>
void Shot(const std::string& name, std::string sprite, Vector2 collider,
          std::string explosion = "BulletExplode") {
    engine::Templates::Register("Prefabs/Bullets/" + name, [sprite, collider, explosion](GameObject& root) {
        ShotBody(root, sprite, collider, "PlayerBullet");
        root.AddComponent<T>()->bullletExplodeName = explosion;
    });
}

// The counterpart of Shot for flares, registered under its own path. extra runs last, when the
// body and component exist and the explosion name is set, so it can add children and fill the
// component's fields. Types with nothing to add pass an empty lambda.
template <typename T, typename F>
void FlareTemplate(const std::string& name, std::string sprite, Vector2 collider, std::string explosion,
                   F extra) {
    engine::Templates::Register("Prefabs/Flares/" + name,
                                [sprite, collider, explosion, extra](GameObject& root) {
                                    ShotBody(root, sprite, collider, "PlayerWeapon");
                                    auto* flare = root.AddComponent<T>();
                                    flare->flareExplodeName = explosion;
                                    extra(root, *flare);
                                });
}

void RegisterProjectiles() {
    Shot("CorvusBullet", "bullet_corvus", {0.1f, 0.35f});
    Shot("CorvusSuperBullet", "bullet_corvus_super", {0.16f, 0.45f});
    // Registered by hand because Shot has no hook for children: the blade needs a wing object,
    // with a trail on each of the two, and the component has to be given all of them.
    engine::Templates::Register("Prefabs/Bullets/CorvusShuriken", [](GameObject& root) {
        ShotBody(root, "blade_corvus", {0.4f, 0.4f}, "PlayerBullet");
        GameObject* wing = Child(root, "Wing");
        AddSprite(*wing, "blade_corvus_wing", "PlayerBullet", -1);
        auto* blade = root.AddComponent<CorvusShuriken>();
        blade->bullletExplodeName = "CorvusShurikenHit";
        blade->wing = wing->transform();
        blade->trail = AddTrail(root, {0.75f, 0.4f, 1, 0.7f}, 0.12f);
        blade->wingTrail = AddTrail(*wing, {0.75f, 0.4f, 1, 0.5f}, 0.08f);
    });
    FlareTemplate<CorvusClone>(
        "CorvusClone", "clone_corvus", {0.6f, 0.6f}, "CorvusCloneHit",
        [](GameObject& root, CorvusClone& clone) {
            GameObject* body = Child(root, "Body");
            AddSprite(*body, "clone_corvus_body", "PlayerBullet", 1);
            clone.cloneObj = body;
            GameObject* wings = Child(root, "Wings");
            // Each turn adds one wing object and one position, so the two stay equal in number and
            // order. The objects themselves are created without an offset; their places are handed
            // to the clone in wingPositions.
            for (Vector3 p : {Vector3{-0.35f, 0, 0}, Vector3{0.35f, 0, 0}, Vector3{0, 0.35f, 0}}) {
                AddSprite(*Child(*wings, "Wing"), "blade_corvus_wing", "PlayerBullet");
                clone.wingPositions.push_back(p);
            }
            clone.wings = wings->transform();
            clone.smoke = AddBurst(*Child(root, "Smoke"), {0.7f, 0.6f, 0.9f, 1}, 0.15f, false);
        });

    Shot("CryOBullet", "bullet_cryo", {0.1f, 0.35f});
    Shot("CryOSuperBullet", "bullet_cryo_super", {0.16f, 0.45f});
    // Also by hand, as the component needs its trail.
    engine::Templates::Register("Prefabs/Bullets/CryOIce", [](GameObject& root) {
        ShotBody(root, "ice_shard", {0.2f, 0.35f}, "PlayerBullet");
        auto* ice = root.AddComponent<CryoIce>();
        ice->bullletExplodeName = "CryOIceBurst";
        ice->trailRenderer = AddTrail(root, {0.7f, 0.95f, 1, 0.8f}, 0.1f);
    });
    FlareTemplate<CryoIceFragment>("CryOIceFragment", "ice_fragment", {0.15f, 0.2f}, "CryOIceShatter",
                                   [](GameObject&, CryoIceFragment&) {});
    FlareTemplate<CryOHomingIce>("CryOHomingIce", "ice_spike", {0.14f, 0.4f}, "CryOIceShatter",
                                 [](GameObject&, CryOHomingIce&) {});

    Shot("SpitfireBullet", "bullet_spitfire", {0.1f, 0.32f});
    Shot("SpitfireInnerBullet", "bullet_spitfire_inner", {0.12f, 0.38f});
    Shot("SpitfireSuperBullet", "bullet_spitfire_super", {0.16f, 0.45f});
    // Both missiles share one build and differ only in the sprite. The lambda keeps name as a
    // pointer, which stays valid after the loop because it points at a string literal.
    for (const char* name : {"SpitfireMissile", "SpitfireSuperMissile"})
        engine::Templates::Register(std::string("Prefabs/Bullets/") + name, [name](GameObject& root) {
            ShotBody(root,
                     std::string(name) == "SpitfireMissile" ? "missile_spitfire" : "missile_spitfire_super",
                     {0.14f, 0.3f}, "PlayerBullet");
            AddTrail(root, {1, 0.6f, 0.2f, 0.8f}, 0.1f);
            root.AddComponent<SpitfireMissile>()->bullletExplodeName = "SpitfireMissleExplode";
        });
    FlareTemplate<SpitFireGetsu>("SpitFireGetsu", "flare_getsu", {0.3f, 0.6f}, "BulletExplode_Getsu",
                                 [](GameObject&, SpitFireGetsu&) {});

    for (const auto& [name, sprite] :
         {std::pair{"TempestBullet", "bullet_tempest"}, std::pair{"TempestSideBullet", "bullet_tempest_side"},
          std::pair{"TempestMiddleBullet", "bullet_tempest_super"},
          std::pair{"TempestSuperBullet", "bullet_tempest_super"}})
        // Captured under a name of its own: clang 14 cannot capture a structured binding.
        engine::Templates::Register(std::string("Prefabs/Bullets/") + name, [pic = sprite](GameObject& root) {
            // Does what ShotBody does except for the sprite, which goes on a child here. With
            // picture and ray as separate objects, the bullet component can handle each by itself.
            // The middle and super bullets use the same picture, so they differ in name only.
            root.setTag("Bullet");
            root.setLayer(Layer("PlayerBullet"));
            root.AddComponent<engine::BoxCollider2D>()->setSize({0.12f, 0.4f});
            auto* bullet = root.AddComponent<TempestBullet>();
            bullet->bullletExplodeName = "TempestBulletHit";
            GameObject* img = Child(root, "Img");
            AddSprite(*img, pic, "PlayerBullet");
            GameObject* ray = Child(root, "Ray", {0, -0.2f, 0});
            AddSprite(*ray, "bullet_tempest_ray", "PlayerBullet", -1);
            bullet->img = img;
            bullet->ray = ray;
            bullet->trail = AddTrail(root, {0.6f, 0.8f, 1, 0.6f}, 0.08f);
        });

    Shot<ProximoBullet>("ProximoBullet", "bullet_proximo", {0.1f, 0.35f});
    Shot<ProximoBullet>("ProximoSideBullet", "bullet_proximo_side", {0.1f, 0.3f});
    Shot<ProximoBullet>("ProximoSuperBullet", "bullet_proximo_super", {0.16f, 0.45f});
    FlareTemplate<ProximoEnergySphere>(
        "ProximoEnergySphere", "sphere_proximo", {0.5f, 0.5f}, "ProximoSphereHit",
        [](GameObject& root, ProximoEnergySphere& sphere) {
            // The masks are filled in here because the sphere looks for enemies and for enemy
            // bullets separately. The link line and the three bursts are children, created once
            // with the template's object and handed over as references.
            sphere.enemyMask = engine::LayerMask::GetMask({"Enemy"});
            sphere.enemyBulletMask = engine::LayerMask::GetMask({"EnemyBullet"});
            auto* link = Child(root, "Link")->AddComponent<engine::LineRenderer>();
            link->setWidth(0.1f);
            link->setColor({0.8f, 0.6f, 1, 1});
            link->setSortingLayerName("Effect");
            sphere.linkLine = link;
            sphere.glow = AddBurst(*Child(root, "Glow"), {0.8f, 0.6f, 1, 1}, 0.2f, false);
            sphere.effect1 = AddBurst(*Child(root, "Burst1"), {0.8f, 0.6f, 1, 1}, 0.3f, false);
            sphere.effect2 = AddBurst(*Child(root, "Burst2"), {1, 0.85f, 1, 1}, 0.4f, false);
        });

    Shot("FizardBullet", "bullet_fizard", {0.1f, 0.35f});
    Shot("FizardSideBullet", "bullet_fizard_side", {0.08f, 0.28f});
    Shot("FizardSuperBullet", "bullet_fizard_super", {0.16f, 0.45f});
    engine::Templates::Register("Prefabs/Bullets/FizardMissile", [](GameObject& root) {
        // The collider is wider than it is tall, the reverse of the Spitfire missile's, so the two
        // bodies cannot be swapped without changing these numbers.
        ShotBody(root, "missile_fizard", {0.3f, 0.14f}, "PlayerBullet");
        root.AddComponent<Seeking>();
        auto* missile = root.AddComponent<FizardMissile>();
        missile->trail = AddTrail(root, {0.5f, 1, 0.55f, 0.8f}, 0.1f);
        // Speed and turn rate are set on the template, so a missile has working values from the
        // moment it is created.
        missile->speed = kFizardMissileSpeed;
        missile->rotateSpeed = kFizardMissileTurn;
        missile->bullletExplodeName = "FizardMissileHit";
        missile->enemyMask = engine::LayerMask::GetMask({"Enemy"});
    });

    Shot("RedTailBullet", "bullet_redtail", {0.1f, 0.35f});
    Shot("RedTailSuperBullet", "bullet_redtail_super", {0.16f, 0.45f});

    // The Corsair's bullets go through Shot with their own component type, while the rocket is
    // built by hand because it carries a trail.
    Shot<CorsairBullet>("CorsairBullet", "bullet_corsair", {0.12f, 0.35f});
    Shot<CorsairBullet>("CorsairSuperBullet", "bullet_corsair_super", {0.18f, 0.45f});
    engine::Templates::Register("Prefabs/Bullets/CorsairRocket", [](GameObject& root) {
        ShotBody(root, "rocket_corsair", {0.16f, 0.36f}, "PlayerBullet");
        auto* rocket = root.AddComponent<CorsairRocket>();
        rocket->trail = AddTrail(root, {1, 0.8f, 0.3f, 0.8f}, 0.12f);
        rocket->bullletExplodeName = "CorsairRocketBlast";
    });
}

// ---- Effects ----

void RegisterEffects() {
    // Muzzle bursts, looked up by the names that each ship's SetupShip passes to
    // MakeMuzzleEffects. Renaming one here means renaming it there. ShipTempest asks for
    // ProximoGunShoot, so a change to that burst shows on both ships.
    RegisterBurst("CorvusGunShoot", {0.8f, 0.55f, 1, 1}, 0.08f);
    RegisterBurst("CryOGunShoot", {0.7f, 0.95f, 1, 1}, 0.08f);
    RegisterBurst("SpitfireGunShoot", {1, 0.6f, 0.25f, 1}, 0.08f);
    RegisterBurst("ProximoGunShoot", {0.8f, 0.6f, 1, 1}, 0.08f);
    RegisterBurst("FizardGunShoot", {0.5f, 1, 0.55f, 1}, 0.08f);
    RegisterBurst("RedTailGunShoot", {1, 0.35f, 0.3f, 1}, 0.08f);
    // Hit effects, named by the bullletExplodeName or flareExplodeName of the templates above.
    // Several names may share a picture, as the shuriken and the clone do, which keeps each one
    // free to change alone.
    RegisterDot("CorvusShurikenHit", "fx_blade_hit");
    RegisterDot("CorvusCloneHit", "fx_blade_hit");
    RegisterDot("CryO_Ice_Exp", "fx_ice_ring");
    RegisterDot("CryO_Ice_Hit", "fx_ice_hit");
    RegisterDot("CryOIceBurst", "fx_ice_hit");
    RegisterDot("CryOIceShatter", "fx_ice_shatter");
    RegisterDot("BulletExplode_Getsu", "fx_getsu_hit");
    RegisterDot("BulletExp_ShieldBlue", "fx_shield_blue");
    RegisterDot("TempestBulletHit", "fx_tempest_hit");
    RegisterDot("ProximoSphereHit", "fx_sphere_hit");
    RegisterDot("FizardMissileHit", "fx_fizard_hit");
    RegisterDot("CorsairRocketBlast", "fx_rocket_blast");
    // The missile blast: three rings that the missile scales to its radius.
    engine::Templates::Register("Prefabs/Effects/SpitfireMissleExplode", [](GameObject& root) {
        // Each ring's child object takes the name of its picture, so the string serves twice.
        for (const char* ring : {"fx_missile_explode", "fx_blast_mid", "fx_blast_core"})
            AddSprite(*Child(root, ring), ring, "Effect");
    });
}
} // namespace

// Both controllers are built on the first call and then shared by every model that asks. That
// works because they are handed out as const: a state table, with nothing of a single ship in it.
// Cryo's stages ask for the version with the ship-in event, the other types for the plain one.
std::shared_ptr<const engine::AnimatorController> ShipAnimator(bool shipInEvent) {
    static const auto plain = BuildShipAnimator(false);
    static const auto withShipIn = BuildShipAnimator(true);
    return shipInEvent ? withShipIn : plain;
}

// Adds the types as children of ships in this order, which also fixes their order in the object
// tree.
void BuildShipTypes(GameObject& ships) {
    BuildSpitfire(ships);
    BuildRedTail(ships);
    BuildFizard(ships);
    BuildProximo(ships);
    BuildTempest(ships);
    BuildCorvus(ships);
    BuildCryo(ships);
    BuildCorsair(ships);
}

// Registration stores builders under their paths; bullets, flares and effects use separate
// prefixes, so equal names in different groups would not collide.
void RegisterShipTypesTemplates() {
    RegisterProjectiles();
    RegisterEffects();
}
