/*
 * Builds the boss, its bomb and the burst ring in code and registers each builder under the path
 * it is spawned by. The boss builder fills the behaviour's clips first, derives the state machine
 * from them, then adds guns, head, fan, hit boxes and phases as children of one root, storing
 * references to them in the behaviour as it goes. Several parts are tied together only by list
 * index, child order or name, so those have to change together.
 */
#include "bosses/Overlord/OverlordTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Overlord/Overlord.h"
#include "bosses/Overlord/OverlordBehaviour.h"
#include "bosses/Overlord/OverlordBullet.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossTemplateParts.h"
#include "enemies/elites/ToxicZone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/NWayShot.h"

#include <memory>
#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
const char* const kHeadPoint = "Prefabs/Others/OverlordHeadPoint";
const engine::Color kOverlordMuzzle{1, 0.4f, 0.7f, 1};
const engine::Color kCharge{1, 0.85f, 0.95f, 1};
// Both clip sets use this length for the stun, so swapping sets does not change how long the clip
// lasts.
constexpr float kOverlordStunClip = 2;
constexpr float kRingRadius = 0.6f;
// The fan: five launch points under the body, each aimed further out.
constexpr int kFanPoints = 5;

engine::AnimationClip OverlordClipOf(const char* name, float length, bool loop) {
    return {name, length, loop, {}};
}

// The shared state machine with the death in the slot "Die", as the Overlord's clip sets name it.
std::shared_ptr<const engine::AnimatorController> OverlordAnimator(const OverlordBehaviour& behavior) {
    // The controller is copied before it is edited, so the slot changes below stay with this boss.
    auto c = std::make_shared<engine::AnimatorController>(*Animator({}));
    const char* const slots[] = {"Stunned", "Idle", "Die", "Attack1", "Attack2", "Attack3", "Attack4"};
    // The slot names follow the order of DefaultAnimations, and the loop runs to that array's
    // size: a clip added there needs a name here, or the read goes past the end.
    for (size_t i = 0; i < behavior.DefaultAnimations.size(); ++i)
        c->clips[slots[i]] = behavior.DefaultAnimations[i];
    c->clips.erase("Dead");
    // Only the slot is renamed. The state keeps the name "Dead", so it is still found by that name
    // while its clip comes from "Die", the slot both clip sets fill.
    for (engine::AnimatorState& state : c->states)
        if (state.name == "Dead")
            state.slot = "Die";
    return c;
}

void OverlordSetClips(OverlordBehaviour& behavior) {
    behavior.DefaultAnimations = {OverlordClipOf("OverlordStunned", kOverlordStunClip, true),
                                  OverlordClipOf("OverlordIdle", 1, true),
                                  OverlordClipOf("OverlordDie", 1, false),
                                  OverlordClipOf("OverlordSideGuns", 0.6f, true),
                                  OverlordClipOf("OverlordFanCharge", 1, false),
                                  OverlordClipOf("OverlordFanHold", 1, false),
                                  OverlordClipOf("OverlordFanLaunch", 1, false)};
    // This set has no idle clip of its own. The hold clip at index 4 also serves as the idle, and
    // it loops here although it plays once in the default set.
    behavior.Attack3Animations = {OverlordClipOf("OverlordFanStunned", kOverlordStunClip, true),
                                  OverlordClipOf("OverlordFanDie", 1, false),
                                  OverlordClipOf("OverlordFanSideGuns", 0.6f, true),
                                  OverlordClipOf("OverlordFanCharge", 1, false),
                                  OverlordClipOf("OverlordFanHold", 1, true),
                                  OverlordClipOf("OverlordFanLaunch", 1, false)};
}

// Relies on the muzzle effect being the gun's first child; a child placed ahead of it would be
// picked up instead.
engine::ParticleSystem* OverlordMuzzleOf(engine::BaseShot* gun) {
    return gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
}

// Besides making the gun, this appends its muzzle effect to the second attack's list, so that list
// follows the order in which the side guns are built.
engine::BaseShot* SideGun(GameObject& root, OverlordBehaviour& behavior, const char* name, float x,
                          float angle) {
    auto* gun = Gun<engine::NWayShot>(root, name, {x, -0.4f, 0}, "EnemyBullet", kOverlordMuzzle);
    gun->angle = angle;
    gun->bulletNum = 1;
    gun->wayNum = 2;
    gun->betweenAngle = 12;
    behavior.particleSystemAttack2.emplace_back(OverlordMuzzleOf(gun));
    return gun;
}

void BuildFan(GameObject& root, OverlordBehaviour& behavior) {
    for (int i = 0; i < kFanPoints; ++i) {
        // Centres the points on the body: indices 0 to 4 give x of -0.9, -0.45, 0, 0.45 and 0.9.
        // The 2 is the middle index, so it has to follow a change of kFanPoints.
        const float x = (static_cast<float>(i) - 2) * 0.45f;
        GameObject* point = ShipTemplateParts::Child(root, "FanPoint" + std::to_string(i), {x, -0.7f, 0});
        behavior.lineRendererWarning.emplace_back(point->AddComponent<engine::LineRenderer>());
        // Four times the launch point's x spreads the fan: the middle bomb aims straight down,
        // while the outermost go from x 0.9 to 3.6 over a drop of 3.3. Launch and aim points are
        // appended in the same pass, which keeps their indices paired.
        GameObject* aim = ShipTemplateParts::Child(root, "FanAim" + std::to_string(i), {x * 4, -4, 0});
        behavior.lineRendererEndPoint.emplace_back(aim);
    }
    GameObject* charge = ShipTemplateParts::Child(root, "FanCharge", {0, -0.7f, 0});
    behavior.particleSystemAttack3.emplace_back(ShipTemplateParts::AddBurst(*charge, kCharge, 0.3f, false));
}

void BuildOverlord(GameObject& root) {
    // The behaviour first: the state machine is made from its clips.
    auto* behavior = root.AddComponent<OverlordBehaviour>();
    OverlordSetClips(*behavior);
    Body(root, "boss_overlord", OverlordAnimator(*behavior));
    // The lookup needs the collider to be on the root already, so it comes after Body.
    root.AddComponent<Overlord>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();

    auto* middle = Gun<engine::CircleShot>(root, "GunMiddle", {0, -0.5f, 0}, "EnemyBullet", kOverlordMuzzle);
    middle->bulletSpeed = 3;
    behavior->attackGunMiddle = middle;
    behavior->particleSystemAttack1 = OverlordMuzzleOf(middle);
    // The side guns mirror each other about 180: the outer pair is turned 15 away from it (195 and
    // 165), the inner pair 5 (185 and 175).
    behavior->attackGunLeft1 = SideGun(root, *behavior, "GunLeft1", -1.3f, 195);
    behavior->attackGunLeft2 = SideGun(root, *behavior, "GunLeft2", -0.8f, 185);
    behavior->attackGunRight1 = SideGun(root, *behavior, "GunRight1", 1.3f, 165);
    behavior->attackGunRight2 = SideGun(root, *behavior, "GunRight2", 0.8f, 175);

    // The head starts without children; only the name of the launch point template is stored with
    // it. Its offset is repeated by the charge effect and the head's hit box, so the three have to
    // move together.
    GameObject* head = ShipTemplateParts::Child(root, "Head", {0, 0.6f, 0});
    behavior->gunHead = head->transform();
    behavior->LineRendererWarningGO = kHeadPoint;
    GameObject* headCharge = ShipTemplateParts::Child(root, "HeadCharge", {0, 0.6f, 0});
    behavior->particleSystemAttack4 = ShipTemplateParts::AddBurst(*headCharge, kCharge, 0.35f, false);
    BuildFan(root, *behavior);

    // The wings go first, then the core, then the head.
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-1.3f, 0.1f, 0}, {0.9f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {1.3f, 0.1f, 0}, {0.9f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, -0.2f, 0}, {1.0f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxHead", {0, 0.6f, 0}, {0.7f, 0.6f});
    // The phases refer to hit boxes by name, so these strings have to match the children built
    // above. The three entries agree with the behaviour's MaxPhases.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCore"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1)};
    // Each scorch mark sits at the centre of a wing's hit box and belongs to the first phase, the
    // one that targets the wings. The phase list has to be filled before this, since the loop
    // writes into its first entry.
    for (float x : {-1.3f, 1.3f}) {
        GameObject* scorch = ShipTemplateParts::Child(root, "WingScorch", {x, 0.1f, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Overlord");
}

// The template holds no motion: direction and volley size arrive with each launch through
// SetMoveBullet.
void BuildBomb(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "overlord_bomb", "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.35f, 0.35f});
    root.AddComponent<OverlordBullet>();
}

void BuildOverlordRing(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->setRadius(kRingRadius);
    GameObject* marking = ShipTemplateParts::Child(root, "MarkingRing");
    ShipTemplateParts::AddSprite(*marking, "overlord_ring_marking", "EnemyBullet", 0);
    GameObject* live = ShipTemplateParts::Child(root, "ExplodeEffect");
    ShipTemplateParts::AddSprite(*live, "overlord_ring_live", "EnemyBullet", 1);
    auto* zone = root.AddComponent<ToxicZone>();
    zone->circleCollider = circle;
    zone->markingRing = marking;
    zone->explodeEffect = live;
    // Both sprites start hidden, so a ring shows neither before its zone is started.
    marking->SetActive(false);
    live->SetActive(false);
}
} // namespace

void RegisterOverlordTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Overlord", BuildOverlord);
    // A launch point needs nothing but its transform, so its builder adds nothing.
    engine::Templates::Register(kHeadPoint, [](GameObject&) {});
    engine::Templates::Register("Prefabs/Bullets/BossBullet/OverlordBullet", BuildBomb);
    // The end of this path has to match the folder and name a bursting bomb asks the pool for.
    engine::Templates::Register("Prefabs/Bullets/OverlordBulletRing", BuildOverlordRing);
}
