/*
 * Assembles the boss, its shots, its missile and the two pick-up pictures, and registers a builder
 * for each under the path it is spawned by. BuildDarkValiant sets up the body and the behaviour,
 * then BuildWeapons hangs muzzles, warning line and wake on the root and hands them to the
 * behaviour. Hit boxes and phases follow, and the template check comes last, when everything is in
 * place.
 */
#include "bosses/DarkValiant/DarkValiantTemplate.h"

#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/DarkValiant/BossDarkValiant.h"
#include "bosses/DarkValiant/DarkValiantBehavior.h"
#include "bosses/DarkValiant/DarkValiantBullet.h"
#include "bosses/DarkValiant/DarkValiantMissile.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCatalogue.h"

using engine::GameObject;
using namespace BossTemplateParts;
using ShipTemplateParts::AddSprite;
using ShipTemplateParts::Child;

namespace {
// Longer than the second the stun keeps for the pick-ups' approach.
constexpr float kDarkValiantStunClip = 1.6f;
constexpr float kDarkValiantMissileSpeed = 5;
const engine::Color kShadow{0.55f, 0.1f, 0.3f, 0.6f};

// Laid out for a 720 × 1280 screen around the entry point (0, 3.8).
constexpr engine::Vector3 kHoverLeft[] = {{-1.6f, 3.8f, 0}, {-1.1f, 2.9f, 0}, {-2.0f, 2.3f, 0}};

// Shots leave along a muzzle's up axis, so `rotationZ` is the firing direction: 180 fires down, 60
// up and to the left, -60 up and to the right.
GameObject* Muzzle(GameObject& parent, const char* name, engine::Vector3 at, float rotationZ) {
    GameObject* point = Child(parent, name, at);
    point->transform()->setLocalRotationZ(rotationZ);
    return point;
}

void BuildWeapons(GameObject& root, DarkValiantBehavior& behavior) {
    // The main guns face the boss's down axis: their up axis is turned half round.
    for (float x : {-0.35f, 0.35f})
        behavior.mainGunShootPoints.push_back(
            Muzzle(root, x < 0 ? "MainGunLeft" : "MainGunRight", {x, -1.0f, 0}, 180)->transform());
    GameObject* pedestal = Child(root, "TurretPredestal", {0, 0.15f, 0});
    AddSprite(*pedestal, "dark_valiant_turret", "Enemy", 1);
    behavior.turretPredestal = pedestal->transform();
    // A child of the pedestal, not of the root: turning the pedestal carries the muzzle round on a
    // circle of radius 0.45 and turns its aim by the same angle.
    behavior.turretShootPoint = Muzzle(*pedestal, "TurretShootPoint", {0, -0.45f, 0}, 180)->transform();
    // Left comes first, so the first missile of a burst leaves from the left launcher.
    behavior.missileSpawnPoints = {Muzzle(root, "MissileLauncherLeft", {-1.0f, 0.3f, 0}, 60)->transform(),
                                   Muzzle(root, "MissileLauncherRight", {1.0f, 0.3f, 0}, -60)->transform()};

    GameObject* warning = Child(root, "WarningLine");
    auto* line = warning->AddComponent<engine::LineRenderer>();
    // Two points, because the behaviour sets ends 0 and 1. The width of 0 keeps the line unseen
    // until the first warning gives it one.
    line->setPositionCount(2);
    line->setWidth(0);
    line->setColor(engine::SpriteCatalogue::Get("dark_valiant_warning").color);
    line->setSortingLayerName("Effect");
    behavior.warningLine = line;
    GameObject* shadow = Child(root, "Shadow");
    // A wake of slow dots behind the boss, drawn for as long as it is out.
    behavior.shadow = ShipTemplateParts::AddBurst(*shadow, kShadow, 0.5f, true);
    behavior.shadow->looping = true;
    behavior.shadow->startSpeed = 0.2f;
    behavior.shadow->startLifetime = 0.35f;
    // At 30 dots a second, each living 0.35 seconds, about ten are alive at a time.
    behavior.shadow->rateOverTime = 30;
}

void BuildDarkValiant(GameObject& root) {
    Body(root, "boss_dark_valiant",
         Animator({{"Stunned", kDarkValiantStunClip, true, {}}, {"Dead", 1, false, {}}}));
    root.AddComponent<BossDarkValiant>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<DarkValiantBehavior>();
    // The behaviour times the stun by this clip's length, so it has to match the animator's
    // "Stunned" clip above; both use the one constant.
    behavior->stunAnim = {"Stunned", kDarkValiantStunClip, true, {}};
    for (size_t i = 0; i < 3; ++i) {
        behavior->randomPointsLeft[i] = kHoverLeft[i];
        // The right half mirrors the left: (-1.6, 3.8) becomes (1.6, 3.8). The behaviour relies on
        // equal indexes being mirror images when it avoids the last point.
        behavior->randomPointsRight[i] = {-kHoverLeft[i].x, kHoverLeft[i].y, 0};
    }
    BuildWeapons(root, *behavior);

    // The wings go first, then the nose, then the turret behind it. Every box of a later phase blocks
    // shots from the start, so no box lies below (in front of) one that breaks before it.
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-0.9f, 0.1f, 0}, {0.8f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {0.9f, 0.1f, 0}, {0.8f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxNose", {0, -0.5f, 0}, {0.7f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxTurret", {0, 0.15f, 0}, {0.7f, 0.5f});
    // Three phases, as many as MaxPhases returns and as there are phase actions. The names must
    // match the hit boxes made above letter for letter.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxNose"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxTurret"}, 1)};
    // Both scorch marks belong to the first phase, whose hit boxes are the wings at the same x of
    // -0.9 and 0.9. The phases must be assigned before this loop reaches into phases[0].
    for (float x : {-0.9f, 0.9f}) {
        GameObject* scorch = Child(root, "WingScorch", {x, 0.1f, 0});
        AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/DarkValiant");
}

// Shared by both bullets and the missile, which thus get the same tag, layer and kind of collider;
// only sprite and size differ.
void BuildShot(GameObject& root, const char* sprite, engine::Vector2 size) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    AddSprite(root, sprite, "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize(size);
}

void BuildMissile(GameObject& root) {
    BuildShot(root, "dark_valiant_missile", {0.3f, 0.14f});
    // The missile sends its fading turn rate to this component; without it the rate would fall
    // with no effect on the course.
    root.AddComponent<Seeking>();
    ShipTemplateParts::AddTrail(root, {1, 0.4f, 0.5f, 0.8f}, 0.1f);
    auto* missile = root.AddComponent<DarkValiantMissile>();
    missile->speed = kDarkValiantMissileSpeed;
    missile->bullletExplodeName = "EnemyBulletExplode";
}

void BuildItem(GameObject& root, const char* sprite) {
    // Only a picture: the ship cannot pick up what the boss draws in.
    AddSprite(root, sprite, "Effect");
}
} // namespace

// Has to run before the first spawn. The paths are the behaviour's names with a folder in front:
// "BossBullet/DarkValiantMainBullet" is found under "Prefabs/Bullets/", and
// "DarkValiantItemMissile" under "Prefabs/Others/". A name changed here must change there too.
void RegisterDarkValiantTemplate() {
    engine::Templates::Register("Prefabs/Enemies/DarkValiant", BuildDarkValiant);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/DarkValiantMainBullet", [](GameObject& root) {
        BuildShot(root, "dark_valiant_bullet", {0.16f, 0.3f});
        root.AddComponent<DarkValiantBullet>()->bullletExplodeName = "EnemyBulletExplode";
    });
    engine::Templates::Register("Prefabs/Bullets/BossBullet/DarkValiantTurretBullet", [](GameObject& root) {
        BuildShot(root, "dark_valiant_turret_bullet", {0.2f, 0.2f});
        root.AddComponent<DarkValiantBullet>()->bullletExplodeName = "EnemyBulletExplode";
    });
    engine::Templates::Register("Prefabs/Bullets/BossBullet/DarkValiantMissle", BuildMissile);
    engine::Templates::Register("Prefabs/Others/DarkValiantItemMissile",
                                [](GameObject& root) { BuildItem(root, "item_missile"); });
    engine::Templates::Register("Prefabs/Others/DarkValiantItemOverload",
                                [](GameObject& root) { BuildItem(root, "item_overload"); });
}
