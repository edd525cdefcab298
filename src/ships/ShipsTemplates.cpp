/*
 * Registers under resource paths the builders that put together the ship rig, the player's shots
 * and missiles, the pick-ups and their effects. Each builder receives a root object and adds tag,
 * layer, sprites, colliders and behaviour to it; RegisterShipsTemplates hands them all over and is
 * the one entry point. The rig is the largest: its visuals, ships and lightning manager are made
 * first, and ShipController then gets pointers to them. Tuning values sit in the constants at the
 * top and are copied into the components during the build.
 */
#include "ships/ShipsTemplates.h"

#include "arena/DummyTarget.h"
#include "arena/HeatSeekingMissile.h"
#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "ships/craft/Shield.h"
#include "ships/craft/ShipController.h"
#include "ships/craft/ShipExplosion.h"
#include "ships/craft/ShipModelMotion.h"
#include "ships/craft/ShipOutAnimationEvent.h"
#include "ships/craft/ShipTypesTemplates.h"
#include "ships/craft/ShipValiant.h"
#include "ships/pickups/Coin.h"
#include "ships/pickups/GunUpgradeItem.h"
#include "ships/pickups/Magnet.h"
#include "ships/pickups/MagnetItem.h"
#include "ships/pickups/MissileItem.h"
#include "ships/pickups/OverLoadItem.h"
#include "ships/pickups/ShieldItem.h"
#include "ships/weapons/Lightning.h"
#include "ships/weapons/LightningManager.h"
#include "ships/weapons/ValiantRailBullet.h"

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

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using namespace ShipTemplateParts;
// ---- The rig's places, the Valiant's clips and the player's weapons ----
// The rig: where a revived ship comes to rest and where it starts from, below the screen.
constexpr Vector3 kInScreenPosition{0, -4.2f, 0};
constexpr Vector3 kStartPosition{0, -8.4f, 0};
constexpr Vector2 kShipHitBox{0.45f, 0.55f};
constexpr float kLightningBaseDamage = 40;
constexpr float kBulletSpeed = 18;
// The player's missiles and the chain-lightning bolt.
constexpr float kMissileSpeed = 9;
// At this rate a half turn takes 180 / 300 = 0.6 s.
constexpr float kMissileTurnRate = 300; // degrees per second
constexpr float kMissileDamage = 30;
constexpr float kMissileSplashRange = 1.5f;
constexpr float kBoltStrikeTime = 0.3f;
constexpr float kBoltNextStrikeDelay = 0.1f;
constexpr int kBoltRows = 4;
constexpr float kBoltChainRange = 3;

// Main-gun mounts per evolve (3, 4, 5, 5): x offsets and the outward angle of the outer pair.
const std::array<std::vector<float>, 4> kMainGunX = {{
    {-0.22f, 0, 0.22f},
    {-0.33f, -0.11f, 0.11f, 0.33f},
    {-0.4f, -0.2f, 0, 0.2f, 0.4f},
    {-0.44f, -0.22f, 0, 0.22f, 0.44f},
}};
// In degrees. It is used from four guns up; the three guns of the first stage all point straight
// ahead.
constexpr float kOuterGunAngle = 4;
constexpr float kTurretMountX = 0.14f;
constexpr float kSubTurretX = 0.5f;

// ---- Ship model ----

GameObject* Mount(GameObject& parent, const char* name, Vector3 position, float angle = 0) {
    GameObject* mount = Child(parent, name, position);
    mount->transform()->setLocalRotationZ(angle);
    return mount;
}

// One evolve stage of the Valiant: the model grows with the stage; mounts and turret on it.
ShipLevel BuildValiantStage(GameObject& ship, ShipValiant& valiant, int evolve) {
    const std::string name = "Evolve" + std::to_string(evolve);
    GameObject* model = Child(ship, name.c_str());
    AddSprite(*model, "ship_valiant_e" + std::to_string(evolve), "Player");
    model->AddComponent<engine::Animator>(ShipAnimator(false));
    model->AddComponent<ShipModelMotion>();
    model->AddComponent<ShipOutAnimationEvent>();
    ShipLevel stage;
    stage.ship = model;
    // evolve picks the row of kMainGunX as well as the model's sprite, so it must stay within 0 to
    // 3, the range of BuildValiant's loop. A further stage needs a further row.
    const std::vector<float>& xs = kMainGunX[static_cast<size_t>(evolve)];
    for (size_t i = 0; i < xs.size(); ++i) {
        const bool outer = i == 0 || i + 1 == xs.size();
        // A positive turn about z is counter-clockwise, so the left gun gets +4 and the right one
        // -4 and both lean outward. With the four guns of stage 1, x = -0.33 gives 4, x = 0.33
        // gives -4, and the two at -0.11 and 0.11 give 0.
        const float angle = outer && xs.size() > 3 ? (xs[i] < 0 ? kOuterGunAngle : -kOuterGunAngle) : 0;
        stage.mainGuns.emplace_back(Mount(*model, "MainGun", {xs[i], 0.45f, 0}, angle)->transform());
    }
    GameObject* turret = Child(*model, "Turret", {0, 0.05f, 0});
    AddSprite(*turret, "ship_turret", "Player", 1);
    // The turret itself goes to the ship, one per stage in the same order as shipLevels, while
    // stage.turret below collects the two muzzle mounts on it. The mounts are the turret's
    // children and turn with it.
    valiant.turrets.emplace_back(turret->transform());
    for (float x : {-kTurretMountX, kTurretMountX})
        stage.turret.emplace_back(Mount(*turret, "TurretMount", {x, 0.25f, 0})->transform());
    for (float x : {-kSubTurretX, kSubTurretX})
        stage.subTurrets.emplace_back(Mount(*model, "SubTurret", {x, -0.1f, 0})->transform());
    // Of the four models just the first starts visible; the others wait switched off under the
    // same ship.
    model->SetActive(evolve == 0);
    return stage;
}

void BuildValiant(GameObject& ship) {
    auto* valiant = ship.AddComponent<ShipValiant>();
    // Main guns and turret share one bullet speed here, though the ship keeps them as two values.
    valiant->bulletSpeed = valiant->turretBulletSpeed = kBulletSpeed;
    for (int evolve = 0; evolve < 4; ++evolve)
        valiant->shipLevels.push_back(BuildValiantStage(ship, *valiant, evolve));
    for (const char* name : {"RailTrail0", "RailTrail1"}) {
        auto* line = Child(ship, name)->AddComponent<engine::LineRenderer>();
        line->setWidth(0.12f);
        line->setSortingLayerName("PlayerBullet");
        // The rail lines start switched off, so a newly built ship shows none.
        line->setEnabled(false);
        valiant->railTrails.emplace_back(line);
    }
    // The rail gun's mask takes in enemy bullets as well as enemies; the missiles' mask below
    // covers enemies alone.
    valiant->railGunCollideMask = engine::LayerMask::GetMask({"Enemy", "EnemyBullet"});
}

// ---- The rig ----

// The rig's visuals are drawn behind the ship, so that the ship keeps its colour inside them.
GameObject* Visual(GameObject& parent, const char* name, const char* sprite, bool active = false) {
    GameObject* visual = Child(parent, name);
    AddSprite(*visual, sprite, "Player", -1);
    visual->SetActive(active);
    return visual;
}

// BuildShipRig calls this just when no DummyTarget exists, so a second rig does not bring a second
// target. The object is created without a parent, which keeps it out of the rig's tree.
void BuildDummyTarget() {
    GameObject* dummy = GameObject::Create("DummyTarget");
    // Tagged as an enemy but on a layer of its own: code that compares tags takes it for an enemy,
    // while masks made from the "Enemy" layer, such as the missiles', leave it out.
    dummy->setTag("Enemy");
    dummy->setLayer(Layer("DummyTarget"));
    // Four bands around the field, placed when the target starts.
    for (int band = 0; band < 4; ++band)
        dummy->AddComponent<engine::BoxCollider2D>();
    dummy->AddComponent<DummyTarget>();
}

void BuildShipRig(GameObject& root) {
    root.setTag("Ship");
    root.setLayer(Layer("Ship"));
    root.transform()->setPosition(kInScreenPosition);
    root.AddComponent<engine::BoxCollider2D>()->setSize(kShipHitBox);

    GameObject* visuals = Child(root, "Visuals");
    // The shield starts switched off as a whole. "Glow" and "Whole" are active in themselves, so
    // they appear together with it, while "Broken" has to be switched on separately.
    GameObject* shield = Visual(*visuals, "Shield", "shield_ring");
    shield->AddComponent<Shield>();
    Visual(*shield, "Glow", "shield_glow", true);
    Visual(*shield, "Whole", "shield_whole", true);
    Visual(*shield, "Broken", "shield_broken");
    GameObject* ships = Child(root, "Ships");
    // The Valiant is built before the other types so that it is the first child of "Ships". The
    // controller's list below is filled in child order, which makes the Valiant entry 0.
    BuildValiant(*Child(*ships, "Valiant"));
    BuildShipTypes(*ships);
    GameObject* lightningObject = Child(root, "LightningManager");
    auto* lightning = lightningObject->AddComponent<LightningManager>();
    lightning->enemyMask = engine::LayerMask::GetMask({"Enemy"});
    lightning->bulletMask = engine::LayerMask::GetMask({"EnemyBullet"});

    // Added after the ships, the shield and the lightning manager, because the lines below hand it
    // pointers to them.
    auto* controller = root.AddComponent<ShipController>();
    controller->inScreenPosition = kInScreenPosition;
    controller->startPosition = kStartPosition;
    // Each child of "Ships" takes one place in the list, whether or not a BaseShip is found on it.
    // Other objects under "Ships" would shift the numbering, so they belong elsewhere on the rig.
    for (engine::Transform* type : ships->transform()->children())
        controller->listShips.emplace_back(type->gameObject()->GetComponent<BaseShip>());
    controller->lightningManager = lightning;
    controller->lightningBaseDamage = kLightningBaseDamage;
    controller->shipShield = shield;
    // These four effects are built switched off, by Visual's default, and the controller holds
    // them by pointer.
    controller->shipMagnetEffect = Visual(*visuals, "MagnetEffect", "fx_magnet_ring");
    controller->shipGunUpgradeEffect = Visual(*visuals, "GunUpgradeEffect", "fx_gun_upgrade");
    controller->shipOverloadEffect = Visual(*visuals, "OverloadEffect", "fx_overload_glow");
    controller->reviveShield = Visual(*visuals, "ReviveShield", "shield_revive");
    root.AddComponent<Magnet>();
    // The dummy target stands apart from the rig: it must not follow the ship.
    if (!DummyTarget::Instance())
        BuildDummyTarget();
}

// ---- Projectiles ----

void ShotBody(GameObject& root, const std::string& sprite, Vector2 collider) {
    // What shots and missiles have in common. The behaviour component is not part of it: callers
    // add it afterwards, when tag, layer, sprite and box are in place.
    root.setTag("Bullet");
    root.setLayer(Layer("PlayerBullet"));
    AddSprite(root, sprite, "PlayerBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize(collider);
}

// T is the behaviour the shot gets, and name completes the path: "ValiantBullet_old" is registered
// as "Prefabs/Bullets/ValiantBullet_old". The sprite name and the size are captured by value
// because the builder is kept after this call has returned.
template <typename T> void RegisterShot(const std::string& name, std::string sprite, Vector2 collider) {
    engine::Templates::Register("Prefabs/Bullets/" + name, [sprite, collider](GameObject& root) {
        ShotBody(root, sprite, collider);
        root.AddComponent<T>();
    });
}

void BuildMissile(GameObject& root, const char* sprite) {
    // The box is longer along x than along y, the reverse of the upright boxes of the bullets.
    ShotBody(root, sprite, {0.3f, 0.14f});
    root.AddComponent<Seeking>();
    AddTrail(root, {0.6f, 0.95f, 1, 0.8f}, 0.1f);
    auto* missile = root.AddComponent<HeatSeekingMissile>();
    missile->speed = kMissileSpeed;
    missile->rotateSpeed = kMissileTurnRate;
    missile->baseDamage = kMissileDamage;
    missile->splashRange = kMissileSplashRange;
    missile->enemyMask = engine::LayerMask::GetMask({"Enemy"});
}

void BuildLightning(GameObject& root) {
    // The bolt does without ShotBody: it has no collider and no "Bullet" tag, so checks for that
    // tag do not pick it up. Enemies are given to it through enemyMask.
    root.setTag("Untagged");
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->setWidth(0.15f);
    line->startColor = {0.75f, 0.95f, 1, 1};
    line->endColor = {1, 1, 1, 1};
    line->setSortingLayerName("Effect");
    // The line and, further down, both effects start switched off, so a new bolt shows nothing at
    // first.
    line->setEnabled(false);
    auto* bolt = root.AddComponent<Lightning>();
    bolt->lightning = line;
    bolt->strikeTime = kBoltStrikeTime;
    bolt->nextStrikeDelay = kBoltNextStrikeDelay;
    bolt->rowCount = kBoltRows;
    bolt->chainRange = kBoltChainRange;
    bolt->enemyMask = engine::LayerMask::GetMask({"Enemy"});
    for (const char* name : {"Glow", "Spark"}) {
        GameObject* effect = Child(root, name);
        AddSprite(*effect, "fx_spark", "Effect");
        effect->SetActive(false);
        bolt->lightningEffects.emplace_back(effect->transform());
    }
}

// A beam for tests and the ships that carry one: line, warning line, glow and hit dots.
void BuildLaserTest(GameObject& root) {
    auto* beam = root.AddComponent<engine::LineRenderer>();
    beam->setWidth(0.3f);
    beam->setColor({0.6f, 0.95f, 1, 1});
    beam->setSortingLayerName("PlayerBullet");
    // The warning line needs a child object of its own: the root's LineRenderer is the beam, which
    // LaserBeam also picks up by itself when none is assigned.
    auto* warning = Child(root, "Warning")->AddComponent<engine::LineRenderer>();
    warning->setColor({1, 1, 1, 0.6f});
    warning->setSortingLayerName("PlayerBullet");
    auto* laser = root.AddComponent<LaserBeam>();
    laser->lineRenderer = beam;
    laser->laserWarningRenderer = warning;
    GameObject* glow = Child(root, "Glow");
    AddSprite(*glow, "fx_laser_glow", "Effect");
    GameObject* hit = Child(root, "Hit");
    AddSprite(*hit, "fx_laser_hit", "Effect");
    laser->glowEffect = glow->transform();
    laser->hitEffect = hit->transform();
    // The mask is 0 by default, and with that the ray would meet nothing. With the "Enemy" layer
    // alone, this beam passes through colliders on the "Ship" layer.
    laser->collideMask = engine::LayerMask::GetMask({"Enemy"});
}

// ---- Pick-ups ----

// Letters drawn as bars, as on a segment display: top, upper left, upper right, middle, lower left,
// lower right, bottom, and a centre stem.
void BuildLetter(GameObject& root, const char* segments) {
    struct Segment {
        char key;
        Vector3 position;
        Vector3 scale;
    };
    constexpr float w = 0.2f, h = 0.12f, t = 0.045f;
    // The key is the character that switches the bar on. With h = 0.12 the horizontal bars lie at
    // y = 0.24, 0 and -0.24, and the upright ones are centred between them at 0.12 and -0.12.
    static const Segment kSegments[] = {
        {'t', {0, 2 * h, 0}, {w, t, 1}},          {'a', {-w / 2, h, 0}, {t, h * 1.1f, 1}},
        {'b', {w / 2, h, 0}, {t, h * 1.1f, 1}},   {'m', {0, 0, 0}, {w, t, 1}},
        {'c', {-w / 2, -h, 0}, {t, h * 1.1f, 1}}, {'d', {w / 2, -h, 0}, {t, h * 1.1f, 1}},
        {'o', {0, -2 * h, 0}, {w, t, 1}},         {'s', {0, h, 0}, {t, h * 1.1f, 1}},
        {'r', {w / 4, -h, 0}, {t, h * 1.1f, 1}},
    };
    GameObject* glyph = Child(root, "Letter");
    // The scale brings the outer bars from 0.24 to 0.192 above and below the centre, within the
    // item's collider radius of 0.25.
    glyph->transform()->setLocalScale({0.8f, 0.8f, 1});
    for (const Segment& segment : kSegments) {
        // The string is used as a set: the order of its characters does not matter, repeats change
        // nothing, and a character without a bar in the table draws nothing.
        if (std::string_view(segments).find(segment.key) == std::string_view::npos)
            continue;
        GameObject* bar = Child(*glyph, "Bar", segment.position);
        bar->transform()->setLocalScale(segment.scale);
        AddSprite(*bar, "letter_bar", "Item", 1);
    }
}

// The letter string is captured as a bare pointer, so it must live as long as the registration, as
// the string literals passed below do. Null builds the item without a letter.
template <typename T> void RegisterItem(const std::string& name, std::string sprite, const char* letter) {
    engine::Templates::Register("Prefabs/Items/" + name, [sprite, letter](GameObject& root) {
        root.setTag("Item");
        root.setLayer(Layer("Item"));
        AddSprite(root, sprite, "Item");
        root.AddComponent<engine::CircleCollider2D>()->setRadius(0.25f);
        if (letter)
            BuildLetter(root, letter);
        root.AddComponent<T>();
    });
}

std::shared_ptr<const engine::AnimatorController> CoinAnimator() {
    // Made on the first call and shared by all coins after that. The state has to be called
    // "Coin", the name Coin::OnEnable plays.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->clips["Coin"] = {"Coin", 0.8f, true, {}};
        c->states = {{"Coin", "Coin", 1}};
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

void RegisterCoin(int digit) {
    const std::string name = "Coin" + std::to_string(digit);
    engine::Templates::Register("Prefabs/Items/" + name, [digit](GameObject& root) {
        root.setTag("Item");
        root.setLayer(Layer("Item"));
        AddSprite(root, "coin_" + std::to_string(digit), "Item");
        root.AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
        // The Animator goes on before Coin, because Coin looks for it in its Awake.
        root.AddComponent<engine::Animator>(CoinAnimator());
        root.AddComponent<Coin>();
    });
}

// ---- Effects ----

void BuildShipExplosion(GameObject& root) {
    // ShipExplosion fades the sprites it finds on this object and below it, so another sprite
    // child added here would fade along without a change to that class.
    AddSprite(root, "fx_ship_explode", "Effect");
    AddSprite(*Child(root, "Core"), "fx_ship_explode_core", "Effect", 1);
    root.AddComponent<ShipExplosion>();
}

void BuildPowerUpTrail(GameObject& root) {
    AddSprite(root, "fx_power_up", "Effect");
    Child(root, "Core");
    Child(root, "Halo");
    AddTrail(*Child(root, "Trail"), {1, 0.85f, 0.3f, 0.9f}, 0.15f);
}
} // namespace

void RegisterShipsTemplates() {
    engine::Templates::Register("Prefabs/Others/ShipRig", BuildShipRig);

    // The main-gun shots as bars: ordinary cyan, super white-cyan and wider, turret thin.
    for (const std::string suffix : {"", "_old"}) {
        // Each shot is registered under its plain name and again with "_old", from the same
        // sprite, size and class, so a change here reaches both.
        RegisterShot<ShipBullet>("ValiantBullet" + suffix, "bullet_valiant", {0.1f, 0.35f});
        RegisterShot<ShipBullet>("ValiantSuperBullet" + suffix, "bullet_valiant_super", {0.16f, 0.45f});
        RegisterShot<ShipBullet>("ValiantTurretBullet" + suffix, "bullet_valiant_turret", {0.08f, 0.3f});
    }
    // Written out instead of using RegisterShot because this bullet also carries a trail.
    engine::Templates::Register("Prefabs/Bullets/ValiantRailBullet", [](GameObject& root) {
        ShotBody(root, "bullet_rail", {0.12f, 0.6f});
        AddTrail(root, {0.8f, 1, 1, 1}, 0.12f);
        root.AddComponent<ValiantRailBullet>();
    });
    // The two missiles differ in their sprite alone; speed, turning, damage and splash come from
    // BuildMissile.
    engine::Templates::Register("Prefabs/Bullets/ValiantMissile",
                                [](GameObject& root) { BuildMissile(root, "missile_valiant"); });
    engine::Templates::Register("Prefabs/Bullets/HeatSeekingMissile",
                                [](GameObject& root) { BuildMissile(root, "missile_heat_seeking"); });
    engine::Templates::Register("Prefabs/Bullets/Lightning", BuildLightning);
    engine::Templates::Register("Prefabs/Bullets/LaserTest", BuildLaserTest);

    // Gives Coin1 to Coin4, each with the sprite of the same number.
    for (int digit = 1; digit <= 4; ++digit)
        RegisterCoin(digit);
    // The last argument lists the bars BuildLetter draws: "abcdo" has both sides and the bottom
    // but no top, which reads as a U, and "tabcdo" closes it to an O.
    RegisterItem<GunUpgradeItem>("ItemGunUpgrade", "item_gun_upgrade", "tacdom");
    RegisterItem<ShieldItem>("ItemShield", "item_shield", "tamdo");
    RegisterItem<OverLoadItem>("ItemOverload", "item_overload", "tabcdo");
    RegisterItem<MagnetItem>("ItemMagnet", "item_magnet", "abcdo");
    RegisterItem<MissileItem>("ItemMissile", "item_missile", "tabcds");

    RegisterBurst("ValiantGunShoot", {0.7f, 0.95f, 1, 1}, 0.08f);
    RegisterBurst("ValiantRailGunShoot", {1, 1, 1, 1}, 0.12f);
    RegisterDot("ValiantRailGun_Hit", "fx_rail_hit");
    RegisterDot("BulletExplode", "fx_bullet_explode");
    RegisterDot("Fx_Enemies_Shield_Hit", "fx_shield_hit");
    // The ship's explosion is registered as "CharacterDie", a name that neither its builder nor
    // its component has, so look for the path when tracing its use.
    engine::Templates::Register("Prefabs/Effects/CharacterDie", BuildShipExplosion);
    RegisterDot("Fx_powerUp_Damage_Exp", "fx_power_up_exp");
    engine::Templates::Register("Prefabs/Effects/Fx_powerUp_Damage", BuildPowerUpTrail);
    // The rig builder above also places the other ship types, so their templates are registered
    // along with it.
    RegisterShipTypesTemplates();
}
