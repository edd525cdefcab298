/*
 * Builds the whole boss in code and registers the builder under its prefab name. BuildFulguros
 * puts the body and behaviour on the root first, then hangs guns, charge, strike point, shards,
 * beams and hit boxes below it as children and stores the ones the behaviour drives in its fields.
 * The phases come after the hit boxes and refer to them by name, and the template check closes the
 * build once the fields are filled.
 */
#include "bosses/Fulguros/FulgurosTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Fulguros/Fulguros.h"
#include "bosses/Fulguros/FulgurosBehavior.h"
#include "bosses/Fulguros/FulgurosShatter.h"
#include "bosses/Fulguros/LightBeam.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossOverrideAnimator.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/RandomAimingShot.h"
#include "engine/shots/SpiralShot.h"

using engine::GameObject;
using namespace BossTemplateParts;
using ShipTemplateParts::Child;

namespace {
constexpr float kFulgurosSwing = 1.4f;
constexpr float kFulgurosStunClip = 1.5f;
constexpr float kBeamDamage = 5;
const engine::Color kFulgurosMuzzle{0.6f, 0.85f, 1, 1};
const engine::Color kFulgurosWarning{0.7f, 0.9f, 1, 0.45f};
const engine::Color kFulgurosBeam{0.55f, 0.8f, 1, 1};
const engine::Color kLightning{0.95f, 0.98f, 1, 1};

engine::AnimationClip FulgurosClipOf(const char* name, float length, bool loop) {
    return {name, length, loop, {}};
}

// Adds a line with two points, because the shard and the beam code write exactly the indices 0 and
// 1. A higher order draws over a lower one within the same layer.
engine::LineRenderer* AddLine(GameObject& object, engine::Color color, float width, int order) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->setColor(color);
    line->setWidth(width);
    line->setSortingLayerName("EnemyBullet");
    line->sortingOrder = order;
    line->setPositionCount(2);
    return line;
}

void FulgurosSetClips(FulgurosBehavior& behavior) {
    // The stun clips are set first because defaultAnims below copies them. Their length of 1.5
    // seconds is also how long each stun lasts, so a change here changes the fight and not just
    // the picture.
    behavior.stunAnims = {FulgurosClipOf("FulgurosStun1", kFulgurosStunClip, true),
                          FulgurosClipOf("FulgurosStun2", kFulgurosStunClip, true)};
    // The idle loop gets shorter with each phase, from 1 to 0.8 to 0.6 seconds.
    behavior.phase1Anims = {FulgurosClipOf("FulgurosIdle1", 1, true)};
    behavior.phase2Anims = {FulgurosClipOf("FulgurosIdle2", 0.8f, true)};
    behavior.phase3Anims = {FulgurosClipOf("FulgurosIdle3", 0.6f, true)};
    // The order is fixed by the slots: intro loop, intro end, death, first stun, second stun.
    // Swapping two entries would play the wrong clip without any error.
    behavior.defaultAnims = {
        FulgurosClipOf("FulgurosIntro", 1, true), FulgurosClipOf("FulgurosIntroEnd", 1, false),
        FulgurosClipOf("FulgurosDie", 1, false), behavior.stunAnims[0], behavior.stunAnims[1]};
}

LightBeam* Beam(GameObject& root, const char* name) {
    GameObject* holder = Child(root, name);
    auto* beam = holder->AddComponent<LightBeam>();
    // Each of the three lines sits on a child of its own, so width, colour and visibility can
    // change separately. The orders 0, 1 and 2 put the lightning over the beam and the beam over
    // the warning.
    beam->warning = AddLine(*Child(*holder, "Warning"), kFulgurosWarning, 0.1f, 0);
    beam->beam = AddLine(*Child(*holder, "Beam"), kFulgurosBeam, 0.5f, 1);
    beam->lightning = AddLine(*Child(*holder, "Lightning"), kLightning, 0.1f, 2);
    beam->damage = kBeamDamage;
    beam->beamLength = 8;
    beam->warningWidth = 0.45f;
    beam->lightningWidth = 0.15f;
    beam->beamWidth = 0.5f;
    // A full strike with these numbers warns for about 0.5 seconds, hurts for about 0.4 and fades
    // for about 0.3, the shorter of the two fade times.
    beam->warningTime = 0.5f;
    beam->strikeTime = 0.4f;
    beam->beamFadeTime = 0.3f;
    beam->lightFadeTime = 0.45f;
    // The root is the common ancestor of the boss's hit boxes, which is what lets the hit test
    // recognise them and pass over them.
    beam->ownBody = root.transform();
    // Needs the three lines assigned above, since it switches each of them off without a null
    // test. The beam so starts hidden and not striking.
    beam->ResetBeam();
    return beam;
}

// Each side's points, inside the field so a drop to the bottom lands in view whatever the aspect.
FulgurosShatter* Shard(GameObject& root, const char* name, float x) {
    GameObject* object = Child(root, name, {x, -0.3f, 0});
    // The beams hurt only what is tagged Ship or Enemy, so with this tag a shard at the end of a
    // strike is passed over.
    object->setTag("Bullet");
    object->setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(*object, "fulguros_shard", "EnemyBullet", 2);
    object->AddComponent<engine::BoxCollider2D>()->setSize({0.35f, 0.7f});
    auto* shard = object->AddComponent<FulgurosShatter>();
    // Both shards carry both lists because a throw takes them to the other side and back. With the
    // jitter of -0.5 to 0.4, drops land between x -2.3 and -0.8 on the left and between 0.7 and
    // 2.2 on the right.
    shard->leftPositions = {{-1.6f, 2.2f, 0}, {-1.2f, 0.6f, 0}, {-1.8f, -1.0f, 0}};
    shard->rightPositions = {{1.6f, 2.2f, 0}, {1.2f, 0.6f, 0}, {1.8f, -1.0f, 0}};
    shard->bobOffset = 0.25f;
    shard->bobMaxSpeed = 0.5f;
    shard->warningLine = AddLine(*Child(*object, "WarningLine"), kFulgurosWarning, 0.08f, 0);
    return shard;
}

void BuildFulgurosGuns(GameObject& root, FulgurosBehavior& behavior) {
    // The two spirals mirror each other: the muzzle's x and the step angle change sign together,
    // so they turn in opposite directions.
    for (const bool right : {true, false}) {
        auto* spiral =
            Gun<engine::SpiralShot>(root, right ? "SpiralRightShot" : "SpiralLeftShot",
                                    {right ? 0.5f : -0.5f, -0.6f, 0}, "EnemyBullet", kFulgurosMuzzle);
        // 18 bullets at steps of 20 degrees cover 360, one full turn. Changing one number without
        // the other leaves a gap or an overlap.
        spiral->bulletNum = 18;
        spiral->bulletSpeed = 2.8f;
        spiral->betweenAngle = right ? 20.f : -20.f;
        spiral->nextLineDelay = 0.08f;
    }
    auto* circle1 =
        Gun<engine::CircleShot>(root, "CircleShot1", {0, -0.7f, 0}, "EnemyBullet", kFulgurosMuzzle);
    circle1->bulletNum = 16;
    circle1->bulletSpeed = 1.5f;
    circle1->accelerationSpeed = 2;
    auto* circle2 =
        Gun<engine::CircleShot>(root, "CircleShot2", {0, -0.7f, 0}, "EnemyBullet", kFulgurosMuzzle);
    circle2->bulletNum = 16;
    circle2->bulletSpeed = 2.5f;
    // 16 bullets stand 360 / 16 = 22.5 degrees apart, and 191.25 is 180 plus half of that. A new
    // bulletNum needs a new angle to keep the offset.
    circle2->angle = 191.25f; // between the first ring's bullets
    auto* aimed = Gun<engine::RandomAimingShot>(root, "RandomAimingShot", {0, -0.8f, 0}, "EnemyBullet",
                                                kFulgurosMuzzle);
    aimed->bulletNum = 6;
    aimed->randomRange = 30;
    aimed->useRandomSpeed = true;
    aimed->randomSpeedMin = 3;
    aimed->randomSpeedMax = 5;
    aimed->nextLineDelay = 0.1f;
    behavior.circleShot1 = circle1;
    behavior.circleShot2 = circle2;
    behavior.randomAimingShot = aimed;
}

void BuildFulguros(GameObject& root) {
    // The body comes first because the next line looks up the box collider on the root.
    Body(root, "boss_fulguros", BossOverrideAnimator::Controller({}));
    root.AddComponent<Fulguros>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<FulgurosBehavior>();
    FulgurosSetClips(*behavior);
    root.AddComponent<BossMovement>()->swingX = kFulgurosSwing;
    BuildFulgurosGuns(root, *behavior);
    GameObject* charge = Child(root, "Attack1Charge", {0, -0.7f, 0});
    ShipTemplateParts::AddSprite(*charge, "fulguros_charge", "Enemy", 3);
    // The charge stays hidden until the behaviour switches it on through attack1Charge.
    charge->SetActive(false);
    behavior->attack1Charge = charge;
    behavior->strikePoint = Child(root, "StrikePoint", {0, -0.2f, 0})->transform();
    behavior->leftShard = Shard(root, "ShardLeft", -1.3f);
    behavior->rightShard = Shard(root, "ShardRight", 1.3f);
    behavior->lightBeam = Beam(root, "LightBeam");
    behavior->lightBeamLeft = Beam(root, "LightBeamLeft");
    behavior->lightBeamRight = Beam(root, "LightBeamRight");

    // The crystal wings go first, then the core, then the crown.
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-0.9f, 0.3f, 0}, {0.8f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {0.9f, 0.3f, 0}, {0.8f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, -0.1f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxCrown", {0, 0.6f, 0}, {0.8f, 0.5f});
    // The phases hold only the names of the hit boxes, so each string has to match a box built
    // above letter for letter; the compiler will not notice a mismatch.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCore"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCrown"}, 1)};
    // The broken wings stay cracked once the first phase is over.
    for (float x : {-0.9f, 0.9f}) {
        // The cracks sit at the same spots as the wing hit boxes, 0.9 to either side and 0.3 up.
        // They join phases[0], so the phase list has to be filled before this loop.
        GameObject* crack = Child(root, "WingCrack", {x, 0.3f, 0});
        ShipTemplateParts::AddSprite(*crack, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({crack->transform(), {crack}});
    }
    // Last on purpose: the guns, shards, beams and phases are all assigned by now.
    behavior->CheckTemplate("Enemies/Fulguros");
}
} // namespace

void RegisterFulgurosTemplate() {
    // The name has to equal the one the shard plays on impact, including its unusual capitals.
    RegisterEffect("Fulguros_Crystal_HiT", {0.7f, 0.9f, 1, 1}, 0.45f, 1);
    // The builder is handed over as a function, so registering alone builds no boss.
    engine::Templates::Register("Prefabs/Enemies/Fulguros", BuildFulguros);
}
