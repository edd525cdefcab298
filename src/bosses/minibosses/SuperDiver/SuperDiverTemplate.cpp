/*
 * Assembles the SuperDiver and its homing missile in code and registers both under prefab paths.
 * BuildSuperDiver puts the behavior on the root early and then hands it the parts it works with as
 * they are made: phase, gun flash, charge and warning line. The main gun is linked by name
 * instead, and the behavior looks it up when it starts.
 */
#include "bosses/minibosses/SuperDiver/SuperDiverTemplate.h"

#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/SuperDiver/HomingMissile.h"
#include "bosses/minibosses/SuperDiver/SuperDiver.h"
#include "bosses/minibosses/SuperDiver/SuperDiverBehavior.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/LinearLockOnShot.h"

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
const engine::Color kSuperDiverMuzzle{1, 0.5f, 0.7f, 1};
const engine::Color kSuperDiverChargeColor{1, 0.35f, 0.6f, 1};
const engine::Color kSuperDiverMissileTrail{1, 0.45f, 0.65f, 0.7f};
// The dive loop, played from the first dive to the return.
constexpr float kDiveClip = 0.5f;
constexpr float kMissileDamage = 10;
constexpr const char* kMissileExplode = "HomingMissileExplode";

void BuildSuperDiver(GameObject& root) {
    Body(root, "miniboss_superdiver", Animator({{"Action1", kDiveClip, true, {}}}));
    root.AddComponent<SuperDiver>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<SuperDiverBehavior>();
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.6f, 1.3f});
    // Invulnerable for the first second, as long as the opening pause, so the second stage cannot
    // begin before the fight's loop has.
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));
    // The same name as the gun below and the one the behavior asks for in Start; the three must
    // change together.
    behavior->phases.back().phaseGuns = {"MainGun"};

    // Each volley shot is a short aimed line.
    auto* gun =
        Gun<engine::LinearLockOnShot>(root, "MainGun", {0, -0.7f, 0}, "EnemyBullet", kSuperDiverMuzzle);
    gun->bulletNum = 3;
    gun->bulletSpeed = 3.5f;
    gun->nextLineDelay = 0.1f;
    // The gun's first child has to be the one with the flash's particle system, so no other child
    // may come before it.
    behavior->particleGun = gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();

    GameObject* charge = ShipTemplateParts::Child(root, "Charge");
    ShipTemplateParts::AddSprite(*charge, "superdiver_charge", "Effect", 1);
    auto* glow = ShipTemplateParts::AddBurst(*charge, kSuperDiverChargeColor, 0.25f, true);
    // Keeps the glow going for as long as the charge is shown; ShowCharge switches the whole
    // object, sprite and glow together.
    glow->looping = true;
    behavior->particleCharge = glow;

    behavior->aoeWarning = WarningLine(root, "superdiver_warning", {0, -0.6f, 0});
    behavior->CheckTemplate("Enemies/SuperDiver");
}

void BuildSuperDiverHomingMissile(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "superdiver_missile", "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.34f, 0.16f});
    root.AddComponent<Seeking>();
    ShipTemplateParts::AddTrail(root, kSuperDiverMissileTrail, 0.1f);
    // Speed and turn rate are not set here, since ShootHomingMissile sets them from the behavior's
    // scaled values at every launch.
    auto* missile = root.AddComponent<HomingMissile>();
    missile->damage = kMissileDamage;
    missile->bullletExplodeName = kMissileExplode;
}
} // namespace

void RegisterSuperDiverTemplate() {
    engine::Templates::Register("Prefabs/Enemies/SuperDiver", BuildSuperDiver);
    // ShootHomingMissile spawns by this last name under "Bullets/", so a change here must be made
    // there too.
    engine::Templates::Register("Prefabs/Bullets/HomingMissile", BuildSuperDiverHomingMissile);
    ShipTemplateParts::RegisterDot(kMissileExplode, "superdiver_missile_explode");
}
