/*
 * Builds the hazards' objects in code and registers the builders by path. Each builder receives a
 * root object, gives it pictures and components, and links these to one another. HazardBody lays
 * the shared base for rocks, meteors and turrets, while mines, waves and the carrier set up their
 * own. Names used when spawning must match the registered ones, and child order matters where a
 * behaviour looks up children by index.
 */
#include "enemies/hazards/HazardTemplates.h"

#include "arena/ShipTemplateParts.h"
#include "core/Static.h"
#include "enemies/EnemyCarrier.h"
#include "enemies/hazards/CreepMine.h"
#include "enemies/hazards/FastAsteroidBaseEnemy.h"
#include "enemies/hazards/FastAsteroidEnemy.h"
#include "enemies/hazards/FastAsteroidManager.h"
#include "enemies/hazards/MeteorEnemy.h"
#include "enemies/hazards/MeteorTurret.h"
#include "enemies/hazards/MeteorTurretBullet.h"
#include "enemies/hazards/MineRadar.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using ShipTemplateParts::AddSprite;
using ShipTemplateParts::Child;

namespace {
// The fast-asteroid wave: five volleys (3, 3, 5, 8 and 13 rocks), each rock shown by its warning
// line for most of a second and then gathering speed from the balance's start speed.
constexpr int kFastAsteroidVolleys = 4;
constexpr float kFastAsteroidAccel = 8;
constexpr float kFastAsteroidWarning = 0.6f;
constexpr float kFastAsteroidRadius = 0.45f;
const std::vector<int> kFastAsteroidSpin{90, 270};

// Meteor turrets: the aiming kind fires two mounts side by side, the spinning kind three mounts
// spread round its head.
constexpr float kTurretMountReach = 0.45f;
constexpr float kAimMountSpread = 0.22f;
constexpr int kSpinMounts = 3;
const engine::Color kTurretChargeColor{1, 0.82f, 0.5f, 1};
constexpr float kTurretChargeSize = 0.18f;

// Mines: the radar circle reaches past the body; the fuse flickers red.
constexpr float kMineRadarRadius = 2.2f;
const engine::Color kMineWarningColor{1, 0.15f, 0.1f, 1};
constexpr float kMineWarningSize = 0.22f;
constexpr engine::Vector2 kMineColliderSize{0.7f, 0.7f};

// The carrier's portal opens and closes in half a second each.
constexpr float kPortalOpenLength = 0.5f;
constexpr float kPortalIdleLength = 1;
constexpr float kPortalCloseLength = 0.5f;

// A leap entry's streak.
const engine::Color kLeapTrailColor{0.7f, 0.9f, 1, 0.8f};
constexpr float kLeapTrailWidth = 0.35f;

// The rock animator: one idle clip; the body only switches it on and off.
std::shared_ptr<const engine::AnimatorController> RockAnimator() {
    // Built on the first call and then shared by the rocks' animators; the pointer is to const, so
    // one rock cannot alter it for the others.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->clips["Idle"] = {"Idle", 1, true, {}};
        c->states = {{"Idle", "Idle", 1}};
        c->defaultState = "Idle";
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// The portal: it opens, stays open, and closes on the trigger "Close".
std::shared_ptr<const engine::AnimatorController> PortalAnimator() {
    static const auto controller = [] {
        using engine::AnimatorCondition;
        auto c = std::make_shared<engine::AnimatorController>();
        // The lengths come from the constants that BuildCarrier also gives the carrier, so a
        // change to one of them reaches both.
        c->clips["Open"] = {"Open", kPortalOpenLength, false, {}};
        c->clips["Idle"] = {"Idle", kPortalIdleLength, true, {}};
        c->clips["Close"] = {"Close", kPortalCloseLength, false, {}};
        c->states = {{"Open", "Open", 1}, {"Idle", "Idle", 1}, {"Close", "Close", 1}};
        c->defaultState = "Open";
        c->parameters.push_back({"Close", engine::AnimatorParameterType::Trigger, 0});
        // Open passes to Idle without a condition, while Close waits for its trigger. Neither
        // entry leads back to Open, so the opening plays only from the default state.
        c->transitions = {
            {"Open", "Idle", {}, true, 1},
            {"", "Close", {{"Close", AnimatorCondition::Mode::If, 0}}, false, 1},
        };
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// A hazard body: tagged and layered as an enemy, a faint halo on the root that tells it when it is
// on screen, and its picture as child 0.
GameObject* HazardBody(GameObject& root, const char* picture, float radius) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    AddSprite(root, "hazard_halo", "Enemy", -1);
    // The collider sits on the root, so a contact reports the object that carries the tag and the
    // enemy component, not its picture.
    root.AddComponent<engine::CircleCollider2D>()->setRadius(radius);
    // The picture has to be created before other children to become child 0, because
    // FastAsteroidEnemy hides and shows GetChild(0) around its warning. Callers add their own
    // children after this returns.
    GameObject* model = Child(root, "Stone");
    AddSprite(*model, picture, "Enemy", 0);
    return model;
}

// The radius follows the shorter side, and 0.45 instead of 0.5 keeps the circle a little inside
// it: a picture of 2 by 1.6 units gets 0.72.
float RadiusOf(const char* sprite) {
    const engine::SpriteShape& look = engine::SpriteCatalogue::Get(sprite);
    return std::min(look.size.x, look.size.y) * 0.45f;
}

void BuildFastAsteroidWave(GameObject& root) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    // Both components must share this root: SetConfig finds the base enemy with GetComponent, and
    // the base enemy reaches the manager through the link set below.
    auto* manager = root.AddComponent<FastAsteroidManager>();
    manager->numberTurnEndWave = kFastAsteroidVolleys;
    manager->accelSpeed = kFastAsteroidAccel;
    manager->time_warning = kFastAsteroidWarning;
    root.AddComponent<FastAsteroidBaseEnemy>()->fastAsteroidManager = manager;
}

void BuildFastAsteroid(GameObject& root) {
    GameObject* model = HazardBody(root, "fast_asteroid", kFastAsteroidRadius);
    auto* animator = model->AddComponent<engine::Animator>(RockAnimator());
    // A sibling of the picture, not its child, so that the line can show while the picture is
    // hidden.
    GameObject* warning = Child(root, "Warning");
    auto* line = warning->AddComponent<engine::LineRenderer>();
    const engine::SpriteShape& look = engine::SpriteCatalogue::Get("fast_asteroid_warning");
    line->setColor(look.color);
    line->setSortingLayerName("Obstacle");
    warning->SetActive(false);
    auto* rock = root.AddComponent<FastAsteroidEnemy>();
    rock->rotateRange = kFastAsteroidSpin;
    rock->stone = model->transform();
    rock->lineRendererWarning = line;
    // Rocks come straight from the pool, never through the enemy loader.
    rock->animator = animator;
    animator->setEnabled(false);
}

// One row per meteor template: the name ends its path, the sprite gives both picture and radius,
// and the two spins become rotateRange in that order.
struct MeteorKind {
    const char* name;
    const char* sprite;
    int spinLow, spinHigh;
};
constexpr MeteorKind kMeteors[] = {
    {"MeteorL", "meteor_l", 20, 60},    {"MeteorM1", "meteor_m1", 40, 90},  {"MeteorM2", "meteor_m2", 40, 90},
    {"MeteorS1", "meteor_s1", 60, 140}, {"MeteorS2", "meteor_s2", 60, 140},
};

void BuildMeteor(GameObject& root, const MeteorKind& kind) {
    GameObject* model = HazardBody(root, kind.sprite, RadiusOf(kind.sprite));
    auto* meteor = root.AddComponent<MeteorEnemy>();
    meteor->rotateRange = {kind.spinLow, kind.spinHigh};
    meteor->stone = model->transform();
}

// A gun mount turned so that its -up axis points along `angle` degrees from straight down, with its
// charge glow as child 0.
engine::Transform* Mount(GameObject& turret, const std::string& name, Vector3 at, float angle) {
    GameObject* mount = Child(turret, name, at);
    // The mount is a child of the head, so it turns along with it, and this angle comes on top of
    // the head's own.
    mount->transform()->setLocalRotationZ(angle);
    GameObject* charge = Child(*mount, "Charge");
    auto* glow = ShipTemplateParts::AddBurst(*charge, kTurretChargeColor, kTurretChargeSize, false);
    glow->looping = true;
    glow->startSpeed = 0.3f;
    return mount->transform();
}

void BuildMeteorTurret(GameObject& root, bool spinning) {
    HazardBody(root, "meteor_turret", RadiusOf("meteor_turret"));
    // The head is a child of its own, so it can turn without turning the stone beneath it.
    GameObject* head = Child(root, "Turret");
    AddSprite(*head, spinning ? "meteor_turret_head_spin" : "meteor_turret_head", "Enemy", 1);
    auto* turret = root.AddComponent<MeteorTurret>();
    turret->turret = head->transform();
    turret->randomRotateGun = spinning;
    turret->bulletName = "MeteorTurretBullet";
    if (spinning) {
        for (int i = 0; i < kSpinMounts; ++i) {
            // Three mounts get 0, 120 and 240 degrees. The same angle both places a mount and
            // turns it, so each one points away from the centre.
            const float angle = 360.0f * static_cast<float>(i) / kSpinMounts;
            const engine::Vector2 out = Static::VectorByRotateAngle(angle, {0, -kTurretMountReach});
            turret->guns.emplace_back(Mount(*head, "Gun" + std::to_string(i), {out.x, out.y, 0}, angle));
        }
    } else {
        turret->guns.emplace_back(Mount(*head, "Gun0", {-kAimMountSpread, -kTurretMountReach, 0}, 0));
        turret->guns.emplace_back(Mount(*head, "Gun1", {kAimMountSpread, -kTurretMountReach, 0}, 0));
    }
}

void BuildMeteorTurretBullet(GameObject& root) {
    root.setTag("Bullet");
    // The tag is the one BarrierLaser and CreepMine look for in a shot, so the layer is what marks
    // this as an enemy's bullet.
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    AddSprite(root, "meteor_turret_bullet", "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.18f, 0.18f});
    root.AddComponent<MeteorTurretBullet>()->bullletExplodeName = "EnemyBulletExplode";
}

void BuildMine(GameObject& root, bool spiked) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    AddSprite(root, "hazard_halo", "Enemy", -1);
    // A box and not HazardBody's circle, because CreepMine switches a box collider off when shot
    // down and on again in Blast.
    root.AddComponent<engine::BoxCollider2D>()->setSize(kMineColliderSize);
    GameObject* model = Child(root, "Model");
    AddSprite(*model, spiked ? "creep_mine_spiked" : "creep_mine", "Enemy", 0);
    GameObject* warning = Child(root, "Warning");
    auto* fuse = ShipTemplateParts::AddBurst(*warning, kMineWarningColor, kMineWarningSize, false);
    // Looping lets the flicker fill the fuse's whole second, whatever the length of one burst.
    fuse->looping = true;
    GameObject* radarObject = Child(root, "Radar");
    // A layer of its own that meets only the ship: area weapons never find the radar.
    radarObject->setLayer(ShipTemplateParts::Layer("MineRadar"));
    auto* circle = radarObject->AddComponent<engine::CircleCollider2D>();
    // Wider than the default blast radius of 1.5, so a ship that lights the fuse at the rim can
    // still stay out of reach when it burns down.
    circle->setRadius(kMineRadarRadius);
    auto* radar = radarObject->AddComponent<MineRadar>();
    auto* mine = root.AddComponent<CreepMine>();
    // The two components point at each other, so both have to exist first; Init uses the mine's
    // link to switch the radar on for each spawn.
    radar->circleCollider = circle;
    radar->creepMine = mine;
    mine->mineRadar = radar;
    mine->warning = fuse;
    mine->spikedMine = spiked;
    // Must equal the name given to RegisterDot below, since Blast asks the pool for the effect by
    // it.
    mine->explodeEffectName = "MineExplode";
}

void BuildCarrier(GameObject& root) {
    GameObject* portal = Child(root, "Portal");
    AddSprite(*portal, "carrier_portal", "Enemy", -2);
    portal->AddComponent<engine::Animator>(PortalAnimator());
    portal->SetActive(false);
    auto* carrier = root.AddComponent<EnemyCarrier>();
    carrier->portal = portal;
    carrier->portalOpenClip = kPortalOpenLength;
    carrier->portalCloseClip = kPortalCloseLength;
}

void BuildLeapTrail(GameObject& root) {
    ShipTemplateParts::AddTrail(root, kLeapTrailColor, kLeapTrailWidth)->setSortingLayerName("Enemy");
}
} // namespace

// Has to run before anything is spawned by these names. A path ends in the folder and name that a
// spawn call passes: the manager's "Enemies/" and "FastAsteroid" belong to the second entry.
void RegisterHazardTemplates() {
    engine::Templates::Register("Prefabs/Enemies/FastAsteroidWave", BuildFastAsteroidWave);
    engine::Templates::Register("Prefabs/Enemies/FastAsteroid", BuildFastAsteroid);
    // The lambda holds a reference to the table row; kMeteors lives as long as the program, so the
    // row is still there when a template is built later. Looping over copies would leave the
    // reference dangling.
    for (const MeteorKind& kind : kMeteors)
        engine::Templates::Register(std::string("Prefabs/Enemies/") + kind.name,
                                    [&kind](GameObject& root) { BuildMeteor(root, kind); });
    // One builder makes both turret kinds; the lambda fixes the flag, because a registered builder
    // takes the root alone.
    engine::Templates::Register("Prefabs/Enemies/MeteorTurret",
                                [](GameObject& root) { BuildMeteorTurret(root, false); });
    engine::Templates::Register("Prefabs/Enemies/MeteorTurretSpin",
                                [](GameObject& root) { BuildMeteorTurret(root, true); });
    // The last part matches the bulletName that BuildMeteorTurret sets.
    engine::Templates::Register("Prefabs/Bullets/MeteorTurretBullet", BuildMeteorTurretBullet);
    engine::Templates::Register("Prefabs/Enemies/CreepMine",
                                [](GameObject& root) { BuildMine(root, false); });
    engine::Templates::Register("Prefabs/Enemies/CreepMineSpiked",
                                [](GameObject& root) { BuildMine(root, true); });
    ShipTemplateParts::RegisterDot("MineExplode", "mine_explode");
    engine::Templates::Register("Prefabs/EnemyEntry/EnemyCarrier", BuildCarrier);
    engine::Templates::Register("Prefabs/EnemyEntry/EnemyLeapTrail", BuildLeapTrail);
}
