#include "bosses/Angel/AngelTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Angel/AngelAnimEvent.h"
#include "bosses/Angel/AngelSword.h"
#include "bosses/Angel/AngelSwordPiece.h"
#include "bosses/Angel/BossAngel.h"
#include "bosses/Angel/BossAngelBehavior.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/shots/RandomAimingShot.h"

#include <memory>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
const char* const kPiecePath = "Prefabs/Bullets/BossBullet/AngelSwordPiece";
constexpr float kAngelSwing = 1.5f;
constexpr float kPieceDamage = 10;
const engine::Color kAngelMuzzle{1, 0.93f, 0.55f, 1};

// Where the clips raise their events: the slashes draw and take back their blades, the stabs end
// their aim and their pull-back, and the transformation moves on three times.
const float kCrossSlash[] = {0.3f, 0.9f, 1.5f};
const float kSingleSlash[] = {0.3f, 0.75f, 1.1f};
const float kTransformation[] = {0.5f, 1.0f, 2.6f};
constexpr float kStabAim = 0.8f;
constexpr float kPullBack = 0.4f;

engine::AnimationEvent HandEvent(float time, const char* function, int right) {
    engine::AnimationEvent event = Event(time, function);
    event.intParameter = right;
    return event;
}

// The clips of the default slots, in the behaviour's order. A hand's int is 0 for the right one.
std::vector<Clip> DefaultClips() {
    const auto single = [](int right) {
        return Clip{right == 0 ? "Attack2" : "Attack3",
                    1.3f,
                    false,
                    {HandEvent(kSingleSlash[0], "DrawSingleSlash", right),
                     HandEvent(kSingleSlash[1], "WithDrawSingleSlash", right),
                     HandEvent(kSingleSlash[2], "EndSingleSlash", right)}};
    };
    const auto stab = [](int right) {
        return Clip{right == 0 ? "Attack4" : "Attack5", 1, true, {HandEvent(kStabAim, "EndOfStab", right)}};
    };
    const auto pullBack = [](int right) {
        return Clip{right == 0 ? "AttackEnd4" : "AttackEnd5",
                    0.6f,
                    false,
                    {HandEvent(kPullBack, "EndOfPullBack", right)}};
    };
    return {
        {"Action2",
         3,
         false,
         {Event(kTransformation[0], "ChangePhase"), Event(kTransformation[1], "ChangePhase"),
          Event(kTransformation[2], "ChangePhase")}},
        {"Attack1",
         1.7f,
         false,
         {Event(kCrossSlash[0], "BatCheoPhongKiem"), Event(kCrossSlash[1], "BatCheoRutKiem"),
          Event(kCrossSlash[2], "EndCrossSlash")}},
        single(0),
        single(1),
        stab(0),
        stab(1),
        pullBack(0),
        pullBack(1),
        {"Die", 1, false, {}},
        {"Stunned", 1.5f, true, {}},
    };
}

// The shared state machine, with the stabs' pull-back clips after their loops and the death in the
// "Die" slot.
std::shared_ptr<const engine::AnimatorController> AngelAnimator(const std::vector<Clip>& clips) {
    auto controller = std::make_shared<engine::AnimatorController>(*Animator(clips));
    for (engine::AnimatorState& state : controller->states)
        if (state.name == "Dead")
            state.slot = "Die";
    using Mode = engine::AnimatorCondition::Mode;
    std::vector<engine::AnimatorTransition> pullBacks;
    for (const char* index : {"4", "5"}) {
        const std::string attack = std::string("Attack") + index;
        const std::string end = std::string("AttackEnd") + index;
        controller->states.push_back({end, end, 1});
        pullBacks.push_back(
            {attack, end, {{"AttackLoop", Mode::IfNot, 0}, {"HasEnd", Mode::If, 0}}, false, 1});
        pullBacks.push_back({end, "Idle", {}, true, 1});
    }
    controller->transitions.insert(controller->transitions.begin(), pullBacks.begin(), pullBacks.end());
    return controller;
}

engine::AnimationClip AngelClipOf(const Clip& clip) {
    return {clip.slot, clip.length, clip.loop, clip.events};
}

AngelSword* BuildArm(GameObject& model, const char* hand, const char* swordName, float side) {
    GameObject* arm = ShipTemplateParts::Child(model, hand, {side * 1.15f, -0.35f, 0});
    ShipTemplateParts::AddSprite(*arm, "angel_hand", "Enemy", 1);
    GameObject* swordObject = ShipTemplateParts::Child(*arm, swordName, {0, -0.3f, 0});
    ShipTemplateParts::AddSprite(*swordObject, "angel_sword_hilt", "Enemy", 2);
    auto* sword = swordObject->AddComponent<AngelSword>();
    sword->swordPieceTemplate = engine::Templates::Load(kPiecePath);
    return sword;
}

void BuildAngel(GameObject& root) {
    const std::vector<Clip> clips = DefaultClips();
    GameObject* model = Body(root, "boss_angel", AngelAnimator(clips));
    root.AddComponent<BossAngel>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<BossAngelBehavior>();
    model->AddComponent<AngelAnimEvent>()->angelBehavior = behavior;
    for (size_t i = 0; i < clips.size(); ++i)
        behavior->defaultAnims[i] = AngelClipOf(clips[i]);
    behavior->idle1 = {"Idle", 1, true, {}};
    behavior->idle2 = {"Idle", 0.8f, true, {}};
    behavior->stunAnims = {engine::AnimationClip{"Stunned", 1.5f, true, {}},
                           engine::AnimationClip{"Stunned", 1.8f, true, {}}};
    root.AddComponent<BossMovement>()->swingX = kAngelSwing;

    // The hands hang from the model, so they bob with it; each sword hangs from its hand and turns
    // with its aim.
    behavior->leftSword = BuildArm(*model, "HandLeft", "SwordLeft", -1);
    behavior->rightSword = BuildArm(*model, "HandRight", "SwordRight", 1);
    behavior->leftHand = behavior->leftSword->transform()->parent();
    behavior->rightHand = behavior->rightSword->transform()->parent();

    auto* spread =
        Gun<engine::RandomAimingShot>(root, "SpreadShot", {0, -0.7f, 0}, "EnemyBullet", kAngelMuzzle);
    spread->bulletNum = 10;
    spread->randomRange = 45;
    spread->useRandomSpeed = true;
    spread->randomSpeedMin = 2.5f;
    spread->randomSpeedMax = 4;
    spread->nextLineDelay = 0.08f;
    behavior->spreadShot = spread;

    // Stacked from the hem up: a later phase's boxes block shots until their turn, so the pilot's
    // fire, which comes from below, must find the running phase's boxes in front of the others.
    HitBox<BossHitBox>(root, "HitBoxHem", {0, -0.75f, 0}, {1.1f, 0.5f});
    HitBox<BossHitBox>(root, "HitBoxChest", {0, -0.1f, 0}, {1.0f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-1.3f, 0.45f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {1.3f, 0.45f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxHead", {0, 0.6f, 0}, {0.7f, 0.5f});
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxHem"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxChest", "HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1)};
    // The torn hem stays scorched once the first phase is over.
    GameObject* scorch = ShipTemplateParts::Child(root, "HemScorch", {0, -0.75f, 0});
    ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
    behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    behavior->CheckTemplate("Enemies/Angel");
}

// A link of a blade: it hurts the ship it touches and stays in the chain.
void BuildSwordPiece(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "angel_sword_piece", "EnemyBullet", 2);
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.5f});
    root.AddComponent<AngelSwordPiece>()->damage = kPieceDamage;
}
} // namespace

void RegisterAngelTemplate() {
    engine::Templates::Register(kPiecePath, BuildSwordPiece);
    engine::Templates::Register("Prefabs/Enemies/Angel", BuildAngel);
}
