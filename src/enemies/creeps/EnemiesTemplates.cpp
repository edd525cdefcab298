/*
 * Builds the game objects of the enemies in code and registers each builder under a "Prefabs/"
 * path. A creep is made in two steps: BuildCreepBody gives every kind the same root, model, flash
 * and charge glow, then the attach function of its table row adds the kind's component and wires
 * extra pieces into its fields. The tables kCreeps and kCreepEffects drive the registration of
 * creeps and effects, while barriers, lasers and bullets have builders of their own. One animator
 * controller is built on first use and shared by the creep models.
 */
#include "enemies/creeps/EnemiesTemplates.h"

#include "enemies/EnemyBullet.h"
#include "enemies/Obstacle.h"
#include "enemies/creeps/Abandon.h"
#include "enemies/creeps/Crab.h"
#include "enemies/creeps/CreepButter.h"
#include "enemies/creeps/CreepSword.h"
#include "enemies/creeps/Diver.h"
#include "enemies/creeps/Dragonling.h"
#include "enemies/creeps/Hoarder.h"
#include "enemies/creeps/Shooter.h"
#include "enemies/creeps/Soldier.h"
#include "enemies/creeps/Stalker.h"
#include "enemies/creeps/Worker.h"
#include "enemies/hazards/Barrier.h"
#include "enemies/hazards/BarrierLaser.h"
#include "enemies/hazards/HazardTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <array>
#include <memory>
#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Where the pieces of a creep sit, in the body's local space.
constexpr Vector3 kChargeOffset{0, -0.38f, 0};
constexpr Vector3 kBlinkOffset{0, 0, 0};
constexpr Vector2 kBulletColliderSize{0.18f, 0.18f};
constexpr float kDiveClipLength = 0.5f;
constexpr float kIdleClipLength = 1;
constexpr float kDeadClipLength = 0.4f;
// The muzzles sit under the nose of the shooting kinds.
constexpr Vector3 kShooterMuzzle{0, -0.45f, 0};
constexpr Vector3 kDiverMuzzle{0, -0.5f, 0};
// A stalker's lunge accelerations until its wave hands out its own (the balance default's pair).
constexpr std::array<float, 2> kStalkerAccels{2.68f, 5.32f};
// The Diver's plunge trail.
constexpr float kDiverTrailTime = 0.25f;
constexpr float kDiverTrailWidth = 0.45f;
const engine::Color kDiverTrailColor{1, 0.6f, 0.1f, 0.8f};
// Obstacle nodes and lasers.
constexpr Vector2 kNodeColliderSize{0.8f, 0.8f};

// The one state machine every creep shares: idle, flying, the looping dive action with index 1, the
// stalker's lunge (its bool "1"), dead. The parameters are all those the enemy body sets, so that
// every body call reaches a known parameter.
std::shared_ptr<const engine::AnimatorController> CreepAnimator() {
    // The static makes the table once, for the first creep, and later creeps share it; it is
    // handed out as const because a change would reach every one of them.
    static const auto controller = [] {
        using engine::AnimatorCondition;
        auto c = std::make_shared<engine::AnimatorController>();
        c->clips["Idle"] = {"Idle", kIdleClipLength, true, {}};
        c->clips["Action1"] = {"Action1", kDiveClipLength, true, {}};
        c->clips["Dead"] = {"Dead", kDeadClipLength, false, {}};
        c->clips["Flying"] = {"Flying", kIdleClipLength, true, {}};
        c->clips["Lunge"] = {"Lunge", kDiveClipLength, true, {}};
        c->states = {{"Idle", "Idle", 1},
                     {"Flying", "Flying", 1},
                     {"Action1", "Action1", 1},
                     {"Lunge", "Lunge", 1},
                     {"Dead", "Dead", 1}};
        c->defaultState = "Idle";
        BaseEnemy::AddAnimatorParameters(*c);
        c->parameters.push_back({"1", engine::AnimatorParameterType::Bool, 0});
        // Idle is the hub: no row leads straight from one of Action1, Flying and Lunge to another,
        // so a change between them passes through Idle. Both conditions of the Action1 row must
        // hold, so an Action with ActionIndex 2 matches no row here and leaves the creep in Idle.
        c->transitions = {
            {"", "Dead", {{"Die", AnimatorCondition::Mode::If, 0}}, false, 1},
            {"Idle",
             "Action1",
             {{"Action", AnimatorCondition::Mode::If, 0},
              {"ActionIndex", AnimatorCondition::Mode::Equals, 1}},
             false,
             1},
            {"Action1", "Idle", {{"ActionLoop", AnimatorCondition::Mode::IfNot, 0}}, false, 1},
            {"Idle", "Flying", {{"Flying", AnimatorCondition::Mode::If, 0}}, false, 1},
            {"Flying", "Idle", {{"Flying", AnimatorCondition::Mode::IfNot, 0}}, false, 1},
            // The stalker's lunge.
            {"Idle", "Lunge", {{"1", AnimatorCondition::Mode::If, 0}}, false, 1},
            {"Lunge", "Idle", {{"1", AnimatorCondition::Mode::IfNot, 0}}, false, 1},
        };
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

engine::SpriteRenderer* AddSprite(GameObject& object, const char* sprite, const char* sortingLayer,
                                  int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer->setSortingLayerName(sortingLayer);
    renderer->sortingOrder = order;
    return renderer;
}

// Children keep the order in which they are added, which matters where code finds a child by its
// index.
GameObject* AddChild(GameObject& parent, const char* name, Vector3 localPosition) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform()->setLocalPosition(localPosition);
    return child;
}

// A creep body: the faint halo on the root tells the body when it is on screen; the model (child 0)
// carries the kind's shape, the animator and the hit flash; the charge glow waits switched off.
struct CreepParts {
    // Handed over switched off; the attach functions pass it to the creep's charging or fxCharge
    // field, except the Hoarder's, which does not use it.
    GameObject* charge;
    // Parent for the added muzzles, glows and blink particles, so that they move with the drawn
    // shape.
    GameObject* model;
};

// The pieces stack by their order in the Enemy layer: halo -1, shape 0, flash 1, charge glow 2.
// The model has to be the first child added to the root, because it is expected at index 0.
CreepParts BuildCreepBody(GameObject& root, const char* sprite, Vector2 colliderSize) {
    root.setTag("Enemy");
    root.setLayer(engine::LayerMask::NameToLayer("Enemy"));
    AddSprite(root, "enemy_halo", "Enemy", -1);
    root.AddComponent<engine::BoxCollider2D>()->setSize(colliderSize);
    GameObject* model = AddChild(root, "Model", {});
    AddSprite(*model, sprite, "Enemy", 0);
    model->AddComponent<engine::Animator>(CreepAnimator());
    GameObject* flash = AddChild(*model, "Flash", {});
    AddSprite(*flash, "enemy_flash", "Enemy", 1)->color.a = 0;
    GameObject* charge = AddChild(*model, "Charge", kChargeOffset);
    AddSprite(*charge, "enemy_charge", "Enemy", 2);
    charge->SetActive(false);
    return {charge, model};
}

struct CreepKind {
    const char* name;
    const char* sprite;
    Vector2 colliderSize;
    void (*attach)(GameObject& root, const CreepParts& parts);
};

// Serves the kinds that need nothing beyond the charge glow. T must have a charging field, which
// is why Worker and Stalker, with fxCharge, have functions of their own.
template <typename T> void AttachFormationCreep(GameObject& root, const CreepParts& parts) {
    root.AddComponent<T>()->charging = parts.charge;
}

void AttachWorker(GameObject& root, const CreepParts& parts) {
    root.AddComponent<Worker>()->fxCharge = parts.charge;
}

void AttachStalker(GameObject& root, const CreepParts& parts) {
    auto* stalker = root.AddComponent<Stalker>();
    stalker->fxCharge = parts.charge;
    stalker->stalkAccels = kStalkerAccels;
}

void AttachShooter(GameObject& root, const CreepParts& parts) {
    auto* shooter = root.AddComponent<Shooter>();
    shooter->charging = parts.charge;
    // The muzzle hangs under the model and turns with the body, so its downward axis is still the
    // firing direction after the Shooter has turned to its target.
    shooter->shootPoint = AddChild(*parts.model, "ShootPoint", kShooterMuzzle)->transform();
}

void AttachDiver(GameObject& root, const CreepParts& parts) {
    auto* diver = root.AddComponent<Diver>();
    // Two separate pieces: charging is the glow that every creep body has, while chargeFx below is
    // the Diver's own and the one that Dive switches on.
    diver->charging = parts.charge;
    GameObject* glow = AddChild(*parts.model, "Glow", {});
    diver->bodyFx = AddSprite(*glow, "diver_glow", "Enemy", -1);
    // Dive raises the glow from the alpha it finds, so it has to start at 0.
    diver->bodyFx->color.a = 0;
    GameObject* chargeFx = AddChild(*parts.model, "ChargeFx", {});
    AddSprite(*chargeFx, "diver_charge_fx", "Effect", 0);
    chargeFx->SetActive(false);
    diver->chargeFx = chargeFx;
    diver->shootPoint = AddChild(*parts.model, "ShootPoint", kDiverMuzzle)->transform();
    // On a child of its own: a second renderer on the root would report every exit twice.
    auto* trail = AddChild(root, "Trail", {})->AddComponent<engine::TrailRenderer>();
    // At the plunge speed of 15 units per second, 0.25 s of trail is about 3.75 units long.
    trail->time = kDiverTrailTime;
    trail->startWidth = kDiverTrailWidth;
    trail->startColor = kDiverTrailColor;
    trail->endColor = kDiverTrailColor.WithAlpha(0);
    trail->setSortingLayerName("Enemy");
    diver->diveTrail = trail;
}

void AttachHoarder(GameObject& root, const CreepParts& parts) {
    GameObject* blink = AddChild(*parts.model, "BlinkCast", kBlinkOffset);
    auto* particles = blink->AddComponent<engine::ParticleSystem>();
    // Vanish starts and stops these particles; playing from the start would show the retreat
    // warning during the whole idle time. Looping keeps them coming for the 3 s warning, about 120
    // at 40 per second.
    particles->playOnAwake = false;
    particles->looping = true;
    particles->startColor = {1, 0.97f, 0.88f, 1};
    particles->startSpeed = 1.5f;
    particles->rateOverTime = 40;
    particles->setSortingLayerName("Effect");
    root.AddComponent<Hoarder>()->blinkCast = particles;
}

// The name completes the template path, so "Diver" is registered as "Prefabs/Enemies/Diver". The
// table has to outlive the registration, since the builders keep references to its rows.
constexpr CreepKind kCreeps[] = {
    {"Crab", "enemy_crab", {0.9f, 0.6f}, AttachFormationCreep<Crab>},
    {"CreepButter", "enemy_creepbutter", {0.85f, 0.7f}, AttachFormationCreep<CreepButter>},
    {"CreepSword", "enemy_creepsword", {0.6f, 0.85f}, AttachFormationCreep<CreepSword>},
    {"Soldier", "enemy_soldier", {0.8f, 0.75f}, AttachFormationCreep<Soldier>},
    {"Dragonling", "enemy_dragonling", {0.9f, 0.65f}, AttachFormationCreep<Dragonling>},
    {"Abandon", "enemy_abandon", {0.8f, 0.8f}, AttachFormationCreep<Abandon>},
    {"Worker1", "enemy_worker1", {0.7f, 0.6f}, AttachWorker},
    {"Worker2", "enemy_worker2", {0.75f, 0.65f}, AttachWorker},
    {"Worker3", "enemy_worker3", {0.8f, 0.7f}, AttachWorker},
    {"Stalker", "enemy_stalker", {0.55f, 0.8f}, AttachStalker},
    {"Hoarder", "enemy_hoarder", {0.85f, 0.85f}, AttachHoarder},
    {"Shooter", "enemy_shooter", {0.85f, 0.8f}, AttachShooter},
    {"Diver", "enemy_diver", {0.7f, 0.9f}, AttachDiver},
};

// An obstacle node: child 0 holds its arm ends, child 1 its arm lasers.
template <const char* Sprite> void BuildBarrier(GameObject& root) {
    root.setTag("Enemy");
    root.setLayer(engine::LayerMask::NameToLayer("Enemy"));
    AddSprite(root, Sprite, "Obstacle", 0);
    root.AddComponent<engine::BoxCollider2D>()->setSize(kNodeColliderSize);
    // Arms goes before ArmLasers: swapping the two calls would swap the indices 0 and 1.
    AddChild(root, "Arms", {});
    AddChild(root, "ArmLasers", {});
    root.AddComponent<Barrier>();
}
// A string literal cannot be a template argument, so the sprite names are arrays with static
// storage; each one gives BuildBarrier a separate function with the plain builder signature.
constexpr char kBarrierSprite[] = "barrier_node";
constexpr char kBarrierHardSprite[] = "barrier_hard";

// A laser drawn in its own space from -L/2 to L/2 along x, in the catalogue's colour and width.
void BuildBarrierLaser(GameObject& root) {
    root.setTag("Enemy");
    root.setLayer(engine::LayerMask::NameToLayer("Enemy"));
    const engine::SpriteShape& look = engine::SpriteCatalogue::Get("barrier_laser");
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->setWidth(look.size.y);
    line->setColor(look.color);
    line->setSortingLayerName("Obstacle");
    line->sortingOrder = -1; // under the nodes it joins
    line->setPositionCount(2);
    // A catalogue size of 4 by 0.2 would put the ends at -2 and 2, with a collider of 4 by 0.2
    // over the same strip.
    line->SetPosition(0, {-look.size.x / 2, 0, 0});
    line->SetPosition(1, {look.size.x / 2, 0, 0});
    root.AddComponent<engine::BoxCollider2D>()->setSize({look.size.x, look.size.y});
    root.AddComponent<BarrierLaser>();
}

void BuildEnemyBullet(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(engine::LayerMask::NameToLayer("EnemyBullet"));
    AddSprite(root, "enemy_bullet", "EnemyBullet", 0);
    root.AddComponent<engine::BoxCollider2D>()->setSize(kBulletColliderSize);
    // This name has to match a row of kCreepEffects, from which the effect's template is
    // registered.
    root.AddComponent<EnemyBullet>()->bullletExplodeName = "EnemyBulletExplode";
}

// Effects are a bright shape where the thing ended, shown until the pool parks it again.
struct CreepEffectKind {
    // Other code refers to these by name, for example Diver and Shooter, which set
    // explodeEffectName to EliteEnemiesExplode, so a rename must be made on both sides.
    const char* name;
    const char* sprite;
};
constexpr CreepEffectKind kCreepEffects[] = {
    {"EnemyExplode", "enemy_explode"},
    {"EliteEnemiesExplode", "elite_explode"},
    {"Hoarder_Explode", "hoarder_explode"},
    {"Hoarder_FX_Blink", "hoarder_blink"},
    {"EnemyBulletExplode", "enemy_bullet_explode"},
};
} // namespace

void RegisterEnemiesTemplates() {
    // A builder may run after this function has returned. It captures the table row by reference,
    // which stays valid because the table has static storage; the range variable is only an alias
    // of the row.
    for (const CreepKind& kind : kCreeps)
        engine::Templates::Register(std::string("Prefabs/Enemies/") + kind.name, [&kind](GameObject& root) {
            // The body is built as an argument, so it is complete before attach adds the component
            // that refers to its parts.
            kind.attach(root, BuildCreepBody(root, kind.sprite, kind.colliderSize));
        });
    engine::Templates::Register("Prefabs/Bullets/EnemyBullet", BuildEnemyBullet);
    engine::Templates::Register("Prefabs/Obstacles/Obstacle",
                                [](GameObject& root) { root.AddComponent<Obstacle>(); });
    engine::Templates::Register("Prefabs/Obstacles/Barrier", BuildBarrier<kBarrierSprite>);
    engine::Templates::Register("Prefabs/Obstacles/BarrierHard", BuildBarrier<kBarrierHardSprite>);
    engine::Templates::Register("Prefabs/Obstacles/BarrierLazer", BuildBarrierLaser);
    engine::Templates::Register("Prefabs/Obstacles/ArmEnd",
                                [](GameObject& root) { AddSprite(root, "barrier_arm_end", "Obstacle", 1); });
    for (const CreepEffectKind& effect : kCreepEffects)
        engine::Templates::Register(
            std::string("Prefabs/Effects/") + effect.name,
            [&effect](GameObject& root) { AddSprite(root, effect.sprite, "Effect", 0); });
    RegisterHazardTemplates();
}
