/*
 * Assembles the boss and its electric ball from code and registers the two builders under their
 * prefab paths. BuildVision puts the body and the behaviour on the root first, because BuildGuns,
 * BuildCharges and BuildBlade hang their parts on that root and store pointers to them in the
 * behaviour. Hit boxes and phases follow, tied together by object name, and the template check
 * closes the build once the named parts exist.
 */
#include "bosses/Vision/VisionTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Vision/Vision.h"
#include "bosses/Vision/VisionAnimEvent.h"
#include "bosses/Vision/VisionBehavior.h"
#include "bosses/Vision/VisionBlade.h"
#include "bosses/Vision/VisionElectricBall.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/RandomAimingShot.h"

using engine::GameObject;
using namespace BossTemplateParts;
using ShipTemplateParts::AddSprite;
using ShipTemplateParts::Child;

namespace {
constexpr float kVisionSwing = 1.5f;
constexpr float kVisionStunClip = 1.5f;
// The throw: the blade leaves part-way through the clip.
constexpr float kVisionThrowClipLength = 0.8f;
constexpr float kDropBladeAt = 0.45f;
constexpr float kCatchClip = 0.4f;
const engine::Color kVisionMuzzle{0.5f, 1, 0.9f, 1};
const engine::Color kBladeTrail{0.6f, 1, 0.95f, 0.7f};

void BuildGuns(GameObject& root, VisionBehavior& behavior) {
    struct Side {
        const char* gun;
        const char* shot;
        float x;
        engine::Transform* VisionBehavior::*field;
    };
    const Side sides[] = {{"LeftGun", "LRandomAimingShot", -1.0f, &VisionBehavior::leftGun},
                          {"RightGun", "RRandomAimingShot", 1.0f, &VisionBehavior::rightGun}};
    for (size_t i = 0; i < 2; ++i) {
        GameObject* gun = Child(root, sides[i].gun, {sides[i].x, -0.4f, 0});
        AddSprite(*gun, "vision_gun", "Enemy", 1);
        behavior.*sides[i].field = gun->transform();
        auto* shot =
            Gun<engine::RandomAimingShot>(*gun, sides[i].shot, {0, -0.4f, 0}, "EnemyBullet", kVisionMuzzle);
        shot->randomRange = 30;
        shot->randomSpeedMin = 3;
        shot->randomSpeedMax = 5;
        shot->nextLineDelay = 0.08f;
        // Takes the muzzle particles from the shot's first child, the same place FireWithMuzzle
        // looks, so another child must not be put before it. Index 0 is the left gun, 1 the right.
        behavior.particleSystemAttack1[i] =
            shot->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
    }
}

void BuildCharges(GameObject& root, VisionBehavior& behavior) {
    GameObject* spawn = Child(root, "ElectricSpawnPoint", {0, -1.1f, 0});
    for (const char* glow : {"vision_glow_forming", "vision_glow_ready"}) {
        GameObject* g = Child(*spawn, glow);
        AddSprite(*g, glow, "Effect", 2);
        g->SetActive(false);
    }
    behavior.electricSpawnPoint = spawn->transform();
    // The sign of x picks both the name and the field, so -0.8 becomes LeftCharge and fills
    // leftCharge.
    for (float x : {-0.8f, 0.8f}) {
        GameObject* charge = Child(root, x < 0 ? "LeftCharge" : "RightCharge", {x, -0.8f, 0});
        AddSprite(*charge, "vision_charge", "Effect", 2);
        auto* arc = Child(*charge, "Arc")->AddComponent<engine::LineRenderer>();
        arc->setPositionCount(2);
        arc->setWidth(0.08f);
        arc->setColor(engine::SpriteCatalogue::Get("vision_arc").color);
        arc->setSortingLayerName("Effect");
        charge->SetActive(false);
        (x < 0 ? behavior.leftCharge : behavior.rightCharge) = charge->transform();
    }
}

// The holder carries two sprites of the same blade: one shown in the hand and one that flies. The
// flying one is parented to the holder so that it can be detached for the throw and put back
// afterwards.
void BuildBlade(GameObject& root, VisionBehavior& behavior) {
    GameObject* holder = Child(root, "BladeHolder", {0.6f, -0.7f, 0});
    GameObject* inHand = Child(*holder, "BladeInHand");
    GameObject* bladeObject = Child(*holder, "Blade");
    bladeObject->setTag("Bullet");
    bladeObject->setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    auto* glow = AddSprite(*bladeObject, "vision_blade", "EnemyBullet", 1);
    // Transparent at first, so that just the copy in the hand shows until Glowing raises the
    // alpha.
    glow->color.a = 0;
    bladeObject->AddComponent<engine::BoxCollider2D>()->setSize({0.25f, 0.9f});
    auto* blade = bladeObject->AddComponent<VisionBlade>();
    blade->visionBehavior = &behavior;
    blade->parent = holder->transform();
    blade->mySprite = glow;
    blade->parentSprite = AddSprite(*inHand, "vision_blade", "Enemy", 1);
    GameObject* trail = Child(*bladeObject, "BladeTrail");
    ShipTemplateParts::AddBurst(*trail, kBladeTrail, 0.2f, true)->looping = true;
    trail->SetActive(false);
    blade->bladeTrail = trail;
    // The box is 0.9 tall, so -0.45 is its lower edge, the end that leads as the blade falls.
    GameObject* heat = Child(*bladeObject, "BladeHeadHeat", {0, -0.45f, 0});
    AddSprite(*heat, "vision_blade_heat", "Effect", 2);
    heat->SetActive(false);
    blade->bladeHeadHeat = heat;
    // This is the trail Wrap clears; BladeTrail above is a separate looping burst that is switched
    // on and off.
    blade->trail = ShipTemplateParts::AddTrail(*bladeObject, kBladeTrail, 0.15f);
    behavior.visionBlade = blade;
}

void BuildVision(GameObject& root) {
    // The event name must stay equal to the one bladeDrop waits for in VisionBehavior, or the
    // throw falls back on its time limit.
    GameObject* model =
        Body(root, "boss_vision",
             Animator({{"Stunned", kVisionStunClip, true, {}},
                       {"Dead", 1, false, {}},
                       {"Action1", 1, true, {}},
                       {"Action2", kVisionThrowClipLength, false, {Event(kDropBladeAt, "DropBlade")}},
                       {"Action3", kCatchClip, false, {}}}));
    root.AddComponent<Vision>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<VisionBehavior>();
    // Repeats the name and length of the animator's Stunned clip, so the two must change together.
    behavior->stunAnim = {"Stunned", kVisionStunClip, true, {}};
    model->AddComponent<VisionAnimEvent>()->visionBehavior = behavior;
    root.AddComponent<BossMovement>()->swingX = kVisionSwing;
    BuildGuns(root, *behavior);
    BuildCharges(root, *behavior);
    BuildBlade(root, *behavior);

    // The shoulders go first, then the chest, then the head.
    HitBox<BossHitBox>(root, "HitBoxShoulderLeft", {-0.9f, 0.3f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxShoulderRight", {0.9f, 0.3f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxChest", {0, -0.1f, 0}, {0.9f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxHead", {0, 0.6f, 0}, {0.6f, 0.5f});
    // Three phases is the limit MaxPhases sets; a fourth would fail CheckPhases.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxShoulderLeft", "HitBoxShoulderRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxChest"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1)};
    // These are the names of the shot objects, not LeftGun and RightGun, because Start keys the
    // guns by the shot's own name.
    behavior->phases[0].phaseGuns = {"LRandomAimingShot", "RRandomAimingShot"};
    // The scorch marks sit at the centres of the shoulder hit boxes and belong to the first phase.
    for (float x : {-0.9f, 0.9f}) {
        GameObject* scorch = Child(root, "ShoulderScorch", {x, 0.3f, 0});
        AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Vision");
}

// Speed is not set here; the value for it, electricBallSpeed, is held by VisionBehavior.
void BuildElectricBall(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    AddSprite(root, "vision_electric_ball", "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
    root.AddComponent<VisionElectricBall>();
}
} // namespace

void RegisterVisionTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Vision", BuildVision);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/VisionElectricBullet", BuildElectricBall);
}
