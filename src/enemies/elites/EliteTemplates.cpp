/*
 * Builds in code the templates for the elites, the bearer's shield, their shots, zones and break
 * effects. RegisterEliteTemplates walks three tables and registers a build function or a sprite
 * under each name; a build function receives the root object, fits it with sprites, colliders,
 * children and behaviour components, and wires the pointers between them. The seven elites share
 * BuildEliteBody and EliteAnimator and add their own weapons. The names are lookup keys that other
 * code spells out as plain strings, so a renamed row must be renamed at its users too, and
 * registration has to come before the first spawn.
 */
#include "enemies/elites/EliteTemplates.h"

#include "arena/EventAniCatcher.h"
#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/LaserBeamUmpire.h"
#include "enemies/elites/BearerShield.h"
#include "enemies/elites/GravoxElite.h"
#include "enemies/elites/LiteVoxAnimCatcher.h"
#include "enemies/elites/Shell.h"
#include "enemies/elites/ShellBullet.h"
#include "enemies/elites/ShieldBearer.h"
#include "enemies/elites/SlowZone.h"
#include "enemies/elites/Tanker.h"
#include "enemies/elites/ToxicBoxGravoxEliteBullet.h"
#include "enemies/elites/ToxicZone.h"
#include "enemies/elites/Umpire.h"
#include "enemies/elites/Vampire.h"
#include "enemies/elites/Voodoo.h"
#include "enemies/elites/VoodooBullet.h"
#include "enemies/elites/VoodooMissile.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shots/NWayShot.h"

#include <memory>
#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ShipTemplateParts::AddBurst;
using ShipTemplateParts::AddLine;
using ShipTemplateParts::AddSprite;
using ShipTemplateParts::AddTrail;
using ShipTemplateParts::Child;

namespace {
// Clip lengths and the times of the events they raise.
constexpr float kIdleClip = 1;
constexpr float kDeadClip = 0.4f;
constexpr float kShellAttackClip = 0.5f;
// Halfway through the attack clip; it has to stay within the clip's length for the event to be
// raised.
constexpr float kShellShotAt = 0.25f;
constexpr float kIdle2Clip = 0.8f;
constexpr float kGravoxThrowClip = 0.6f;
constexpr float kGravoxThrowAt = 0.35f;
constexpr float kVoodooAttackClip = 0.3f;
// Used for the shield's Deploy clip, for the shield's wait before its collider goes on, and for
// the bearer's copy of the length, so the three stay in step.
constexpr float kDeployClip = 0.5f;

// Values the elites leave to their templates.
constexpr int kTankerLaserDamage = 120; // per second, to the enemies it crosses
constexpr float kUmpireBeamDamage = 60; // per second
constexpr float kShellGunSpread = 15;
// Sets both the bullet count and the number of ways of each gun, so the two stay equal.
constexpr int kShellGunBullets = 3;
constexpr float kVoodooMissileSpeed = 4.5f;
constexpr float kVoodooMissileDamage = 10;
constexpr float kToxicZoneRadius = 0.85f;
constexpr float kToxicZoneLife = 3;
constexpr float kSlowZoneRadius = 1.2f;
const engine::Color kTankerBeam{1, 0.25f, 0.2f, 1};
const engine::Color kUmpireBeam{1, 0.85f, 0.1f, 1};
const engine::Color kWarning{1, 1, 1, 0.6f};
const engine::Color kVampireWarning{0.85f, 0.1f, 0.25f, 0.8f};

engine::AnimationEvent Event(float time, const char* function) {
    engine::AnimationEvent event;
    event.time = time;
    event.function = function;
    return event;
}

using Type = engine::AnimatorParameterType;
using Mode = engine::AnimatorCondition::Mode;

// The state machine every elite shares: the body's parameters, idle and dead, and the attack states
// each elite's clips need. An attack state goes back to idle at its clip's end, or, for a looping
// clip, on its end trigger.
struct AttackState {
    const char* trigger;
    // The clip's name also names the state and keys the clip table, so it must be unique within
    // one controller and differ from Idle and Dead.
    engine::AnimationClip clip;
    int attackIndex = -1;             // the body's attack index the state also asks for, or -1
    const char* endTrigger = nullptr; // ends a looping state
};

// Starts from Idle, Dead and the body's shared parameters, then adds for each attack a clip, a
// state, a way in from Idle and a way back. An empty list, as the Tanker passes, leaves just idle
// and death.
std::shared_ptr<const engine::AnimatorController> EliteAnimator(std::initializer_list<AttackState> attacks) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->clips["Idle"] = {"Idle", kIdleClip, true, {}};
    c->clips["Dead"] = {"Dead", kDeadClip, false, {}};
    c->states = {{"Idle", "Idle", 1}, {"Dead", "Dead", 1}};
    c->defaultState = "Idle";
    BaseEnemy::AddAnimatorParameters(*c);
    // Names no source state, unlike the transitions below, because death can interrupt an attack
    // as well as idling. No transition leads out of Dead.
    c->transitions.push_back({"", "Dead", {{"Die", Mode::If, 0}}, false, 1});
    for (const AttackState& attack : attacks) {
        const std::string& name = attack.clip.name;
        c->clips[name] = attack.clip;
        c->states.push_back({name, name, 1});
        // "Attack" is expected among the parameters AddAnimatorParameters has already declared, so
        // it is not declared a second time here. The string_view makes this a comparison of text;
        // comparing the two pointers directly would compare addresses.
        if (std::string_view(attack.trigger) != "Attack")
            c->parameters.push_back({attack.trigger, Type::Trigger, 0});
        std::vector<engine::AnimatorCondition> when{{attack.trigger, Mode::If, 0}};
        // Both conditions must then hold: the Gravox entry has index 1, so its state needs the
        // Attack trigger while AttackIndex equals 1.
        if (attack.attackIndex >= 0)
            when.push_back({"AttackIndex", Mode::Equals, static_cast<float>(attack.attackIndex)});
        c->transitions.push_back({"Idle", name, when, false, 1});
        // A looping clip has no end to wait for, so its state leaves on a trigger of its own. The
        // other states carry no condition and leave when the clip has played, which the `true`
        // asks for.
        if (attack.endTrigger) {
            c->parameters.push_back({attack.endTrigger, Type::Trigger, 0});
            c->transitions.push_back({name, "Idle", {{attack.endTrigger, Mode::If, 0}}, false, 1});
        } else {
            c->transitions.push_back({name, "Idle", {}, true, 1});
        }
    }
    return c;
}

// An elite body: the faint halo on the root tells it when it is on screen; the model (child 0)
// carries the elite's shape, its animator and the hit flash; the charge glow waits switched off.
struct EliteParts {
    GameObject* model;
    GameObject* charge;
};

EliteParts BuildEliteBody(GameObject& root, const char* sprite, Vector2 colliderSize,
                          std::shared_ptr<const engine::AnimatorController> controller) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    AddSprite(root, "enemy_halo", "Enemy", -1);
    root.AddComponent<engine::BoxCollider2D>()->setSize(colliderSize);
    // Has to be the root's first child, since the model is expected at child 0; the builders add
    // their other root children after this call.
    GameObject* model = Child(root, "Model");
    AddSprite(*model, sprite, "Enemy", 0);
    model->AddComponent<engine::Animator>(std::move(controller));
    AddSprite(*Child(*model, "Flash"), "enemy_flash", "Enemy", 1)->color.a = 0;
    // Half the collider's height down, at the body's lower edge: -0.45 for a collider 0.9 high. As
    // a child of the model it moves with the model.
    GameObject* charge = Child(*model, "Charge", {0, -colliderSize.y / 2, 0});
    AddSprite(*charge, "elite_charge", "Effect", 0);
    charge->SetActive(false);
    return {model, charge};
}

// The beams strike enemies as well as the ship, so each must start clear of the elite that fires
// it: the Tanker's collider reaches 0.45 down and its beam starts at 0.6.
int ShipAndEnemies() {
    return engine::LayerMask::GetMask({"Ship", "Enemy"});
}

void BuildTanker(GameObject& root) {
    EliteParts parts = BuildEliteBody(root, "elite_tanker", {1.1f, 0.9f}, EliteAnimator({}));
    auto* tanker = root.AddComponent<Tanker>();
    tanker->charging = parts.charge;
    tanker->shootPoint = Child(*parts.model, "ShootPoint", {0, -0.55f, 0})->transform();
    tanker->damage = kTankerLaserDamage;
    tanker->bulletName = "TankerBullet";
    // Under the body, turned to fire down: the beam runs along its up axis and must not start
    // inside the Tanker's own collider.
    GameObject* beam = Child(root, "Laser", {0, -0.6f, 0});
    beam->transform()->setLocalRotationZ(180);
    auto* laser = beam->AddComponent<LaserBeam>();
    laser->lineRenderer = AddLine(*beam, kTankerBeam, 0.35f, "EnemyBullet");
    laser->laserWarningRenderer = AddLine(*Child(*beam, "Warning"), kWarning, 0.5f, "EnemyBullet");
    GameObject* glow = Child(*beam, "Glow");
    AddSprite(*glow, "elite_laser_glow", "Effect");
    GameObject* hit = Child(*beam, "Hit");
    AddSprite(*hit, "elite_laser_glow", "Effect");
    laser->glowEffect = glow->transform();
    laser->hitEffect = hit->transform();
    laser->collideMask = ShipAndEnemies();
    tanker->laser = laser;
}

void BuildShell(GameObject& root) {
    engine::AnimationClip attack{"Attack", kShellAttackClip, false, {}};
    // The function names are matched as text by the receiver on the model, so they must stay in
    // step with it. EndAni is raised at the very end of the clip, 0.5 s in.
    attack.events = {Event(kShellShotAt, "Action1"), Event(kShellAttackClip, "EndAni")};
    EliteParts parts =
        BuildEliteBody(root, "elite_shell", {1.0f, 0.9f},
                       EliteAnimator({{"Attack", attack}, {"Idle2", {"Idle2", kIdle2Clip, false, {}}}}));
    // Sits on the model, beside the animator, because that is the object on which the clip's
    // events are raised.
    parts.model->AddComponent<EventAniCatcher>();
    auto* shell = root.AddComponent<Shell>();
    shell->charging = parts.charge;
    shell->shootPoint = Child(*parts.model, "ShootPoint", {0, -0.5f, 0})->transform();
    shell->bulletName = "TankerBullet";
    // One aim point for both guns. It is a child of the root, so it travels with the body, and it
    // starts five units straight below.
    GameObject* target = Child(root, "TargetShooter", {0, -5, 0});
    shell->target_shooter = target;
    // The sign of x picks the side: -0.35 builds Gun1 and fills gun1, 0.35 builds Gun2 and fills
    // gun2.
    for (float x : {-0.35f, 0.35f}) {
        auto* gun =
            Child(*parts.model, x < 0 ? "Gun1" : "Gun2", {x, -0.4f, 0})->AddComponent<engine::NWayShot>();
        gun->bulletName = "ShellBullet";
        gun->bulletNum = kShellGunBullets;
        gun->wayNum = kShellGunBullets;
        gun->betweenAngle = kShellGunSpread;
        gun->aiming = true;
        gun->targetTransform = target->transform();
        (x < 0 ? shell->gun1 : shell->gun2) = gun;
    }
}

void BuildShieldBearer(GameObject& root) {
    // This call adds the body's own box collider, so it has to come before the second box is added
    // for the body's to stay first on the root.
    EliteParts parts = BuildEliteBody(root, "elite_shieldbearer", {1.0f, 0.9f}, EliteAnimator({}));
    // The second collider the bearer keeps switched off.
    root.AddComponent<engine::BoxCollider2D>()->setSize({1.6f, 0.4f});
    auto* bearer = root.AddComponent<ShieldBearer>();
    bearer->charging = parts.charge;
    bearer->shootPoint = Child(*parts.model, "ShootPoint", {0, -0.5f, 0})->transform();
    bearer->shieldDeployClipLength = kDeployClip;
    bearer->bulletName = "TankerBullet";
}

// Not loaded through the enemy pool loader: the template hands the body its animator, collider and
// flash itself.
void BuildBearerShield(GameObject& root) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    // Orders 3 and 4 draw the shield and its flash above the elites, whose sprites on this layer
    // use -1 to 2.
    AddSprite(root, "bearer_shield", "Enemy", 3);
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->setSize({2.2f, 0.35f});
    GameObject* model = Child(root, "Model");
    // Folded loops until TurnTheFShieldOn sets the Deploy trigger; Deploy plays once for half a
    // second and passes to Open by itself.
    auto c = std::make_shared<engine::AnimatorController>();
    c->clips["Folded"] = {"Folded", kIdleClip, true, {}};
    c->clips["Deploy"] = {"Deploy", kDeployClip, false, {}};
    c->clips["Open"] = {"Open", kIdleClip, true, {}};
    c->states = {{"Folded", "Folded", 1}, {"Deploy", "Deploy", 1}, {"Open", "Open", 1}};
    c->parameters.push_back({"Deploy", Type::Trigger, 0});
    c->transitions = {{"Folded", "Deploy", {{"Deploy", Mode::If, 0}}, false, 1},
                      {"Deploy", "Open", {}, true, 1}};
    auto* animator = model->AddComponent<engine::Animator>(std::move(c));
    auto* flash = AddSprite(*Child(*model, "Flash"), "bearer_shield_flash", "Enemy", 4);
    flash->color.a = 0;
    auto* shield = root.AddComponent<BearerShield>();
    shield->animator = animator;
    shield->boxCollider = collider;
    shield->flashRenderer = flash;
    shield->deployClipLength = kDeployClip;
    // The same name that ShieldBreak gives the pool when it returns the shield.
    shield->enemyName = "ShieldBearerShield";
}

// A sideways beam from just outside the body to the side wall.
LaserBeamUmpire* BuildUmpireBeam(GameObject& root, const char* name, bool left) {
    GameObject* beam = Child(root, name);
    auto* laser = beam->AddComponent<LaserBeamUmpire>();
    laser->lineRenderer = AddLine(*beam, kUmpireBeam, 0.2f, "EnemyBullet");
    laser->laserWarningRenderer = AddLine(*Child(*beam, "Warning"), kWarning, 0.5f, "EnemyBullet");
    // The Umpire's collider reaches 0.5 to each side, so a start at 0.65 leaves a gap of 0.15.
    // Both end markers are children of the root, not of the beam object.
    GameObject* start = Child(root, std::string(name) + "Start", {left ? -0.65f : 0.65f, 0, 0});
    AddSprite(*start, "umpire_beam_end", "Effect");
    GameObject* end = Child(root, std::string(name) + "End");
    AddSprite(*end, "umpire_beam_end", "Effect");
    laser->startEffect = start->transform();
    laser->endEffect = end->transform();
    laser->parent = root.transform();
    laser->isLeft = left;
    laser->collideMask = ShipAndEnemies();
    laser->damagePerSecond = kUmpireBeamDamage;
    return laser;
}

void BuildUmpire(GameObject& root) {
    EliteParts parts = BuildEliteBody(root, "elite_umpire", {1.0f, 0.8f}, EliteAnimator({}));
    auto* umpire = root.AddComponent<Umpire>();
    // Pointers to the three fields let one loop fill them. The lamps stand at x = -0.25, 0 and
    // 0.25 and start switched off.
    engine::Ref<GameObject>* lamps[] = {&umpire->led1, &umpire->led2, &umpire->led3};
    for (int i = 0; i < 3; ++i) {
        GameObject* lamp = Child(*parts.model, "Led" + std::to_string(i + 1), {-0.25f + 0.25f * i, 0.15f, 0});
        AddSprite(*lamp, "umpire_led", "Enemy", 2);
        lamp->SetActive(false);
        *lamps[i] = lamp;
    }
    umpire->leftLazer = BuildUmpireBeam(root, "LeftLazer", true);
    umpire->rightLazer = BuildUmpireBeam(root, "RightLazer", false);
    umpire->fxMoveUp = AddBurst(*Child(root, "FxMoveUp", {0, -0.4f, 0}), {1, 0.85f, 0.1f, 1}, 0.12f, false);
}

void BuildVoodoo(GameObject& root) {
    // Attack1 plays once for 0.3 s and falls back to Idle. Attack2 loops until the EndAttack
    // trigger; its -1 is spelled out because endTrigger comes after attackIndex in the
    // initializer.
    EliteParts parts =
        BuildEliteBody(root, "elite_voodoo", {1.0f, 0.9f},
                       EliteAnimator({{"Attack1", {"Attack1", kVoodooAttackClip, false, {}}},
                                      {"Attack2", {"Attack2", kIdleClip, true, {}}, -1, "EndAttack"}}));
    parts.model->AddComponent<EventAniCatcher>();
    auto* voodoo = root.AddComponent<Voodoo>();
    voodoo->pointShooting = Child(*parts.model, "PointShooting", {0, -0.5f, 0})->transform();
    voodoo->particleMissile =
        AddBurst(*Child(*parts.model, "MissileFlash", {0, -0.5f, 0}), {0.7f, 0.3f, 1, 1}, 0.1f, false);
    voodoo->swing = {parts.model->transform()};
}

void BuildVampire(GameObject& root) {
    // The returned parts are dropped, since nothing below needs the model or the charge glow.
    BuildEliteBody(root, "elite_vampire", {1.0f, 0.8f}, EliteAnimator({}));
    auto* vampire = root.AddComponent<Vampire>();
    GameObject* warning = Child(root, "AoeWarning");
    vampire->aoeWarning = AddLine(*warning, kVampireWarning, 0.15f, "EnemyBullet");
    warning->SetActive(false);
}

void BuildGravoxElite(GameObject& root) {
    // The clip is called Attack1, but its state is entered through the shared Attack trigger
    // together with index 1, given below. The throw event comes 0.35 s into the clip's 0.6 s.
    engine::AnimationClip toss{"Attack1", kGravoxThrowClip, false, {}};
    toss.events = {Event(kGravoxThrowAt, "ShootAttack1")};
    EliteParts parts =
        BuildEliteBody(root, "elite_gravox", {1.1f, 0.9f}, EliteAnimator({{"Attack", toss, 1}}));
    auto* gravox = root.AddComponent<GravoxElite>();
    // The catcher needs this pointer to pass the clip's ShootAttack1 event from the model to the
    // elite on the root.
    parts.model->AddComponent<LiteVoxAnimCatcher>()->behavior = gravox;
    gravox->spawnButtlet = Child(*parts.model, "Cannon", {0.35f, -0.45f, 0})->transform();
    // Has the same offset as the Cannon, so the flash shows where the throw starts; move the two
    // together.
    GameObject* flash = Child(*parts.model, "FxShoot", {0.35f, -0.45f, 0});
    AddBurst(*flash, {0.55f, 1, 0.2f, 1}, 0.12f, true);
    flash->SetActive(false);
    gravox->fxShoot = flash;
}

// ---- Projectiles and zones ----

void EnemyShotBody(GameObject& root, const char* sprite, Vector2 size) {
    // BearerShield tests this same tag for the bullets that damage it, so it is the layer, not the
    // tag, that marks a shot as an enemy's.
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    AddSprite(root, sprite, "EnemyBullet", 0);
    root.AddComponent<engine::BoxCollider2D>()->setSize(size);
}

void BuildShellBullet(GameObject& root) {
    EnemyShotBody(root, "shell_bullet", {0.2f, 0.2f});
    root.AddComponent<ShellBullet>()->bullletExplodeName = "ShellBulletExplode";
}

// The sprite is a template argument rather than a parameter, so each sprite gets its own function
// with the plain signature that the tables store.
template <const char* Sprite> void BuildPlainEnemyShot(GameObject& root) {
    EnemyShotBody(root, Sprite, {0.26f, 0.26f});
    root.AddComponent<EnemyBullet>()->bullletExplodeName = "EnemyBulletExplode";
}
// A string literal cannot be a template argument, so the sprite names are arrays with static
// storage.
constexpr char kTankerBulletSprite[] = "tanker_bullet";
constexpr char kBatSprite[] = "vampire_bat";

// A toxic zone's look: the lingering cloud of the Gravox elite and boss, or the mini-bosses' short ring
// bomb.
struct ZoneLook {
    const char* marking;
    const char* live;
    float radius;
    float life; // of the live effect, seconds
};
constexpr ZoneLook kGravoxZone{"toxic_ring", "toxic_zone", kToxicZoneRadius, kToxicZoneLife};
constexpr ZoneLook kRingBomb{"ring_bomb_marking", "ring_bomb_live", 0.9f, 0.5f};

// Look is bound at compile time for the same reason as the sprite above: each look yields a
// builder that takes nothing but the root.
template <const ZoneLook& Look> void BuildToxicZone(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->setRadius(Look.radius);
    GameObject* ring = Child(root, "MarkingRing");
    AddSprite(*ring, Look.marking, "EnemyBullet", 0);
    GameObject* effect = Child(root, "ExplodeEffect");
    AddSprite(*effect, Look.live, "EnemyBullet", 1);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->duration = Look.life;
    particles->looping = false;
    particles->startColor = {0.55f, 1, 0.2f, 0.8f};
    particles->startSpeed = 0.4f;
    particles->startSize = 0.12f;
    // Particles per second: about 60 over the cloud's 3 s, about 10 over the ring bomb's 0.5 s.
    particles->rateOverTime = 20;
    particles->setSortingLayerName("Effect");
    auto* zone = root.AddComponent<ToxicZone>();
    zone->circleCollider = circle;
    zone->markingRing = ring;
    zone->explodeEffect = effect;
    // Both looks start hidden, so a fresh zone shows nothing until one of them is switched on.
    ring->SetActive(false);
    effect->SetActive(false);
}

// Unlike the shots that go through EnemyShotBody, the box gets no tag, layer or collider here; the
// same holds for the Voodoo bullet below.
void BuildGravoxBox(GameObject& root) {
    AddSprite(root, "gravox_box", "EnemyBullet", 2);
    root.AddComponent<ToxicBoxGravoxEliteBullet>();
}

void BuildVoodooMissile(GameObject& root) {
    EnemyShotBody(root, "voodoo_missile", {0.3f, 0.14f});
    root.AddComponent<Seeking>();
    AddTrail(root, {0.7f, 0.3f, 1, 0.7f}, 0.1f);
    auto* missile = root.AddComponent<VoodooMissile>();
    missile->speed = kVoodooMissileSpeed;
    missile->damage = kVoodooMissileDamage;
    // Has to equal a name in kEliteEffects, where its sprite is registered; the same goes for the
    // Shell bullet's effect.
    missile->bullletExplodeName = "VoodooMissileExplode";
}

// A tag of its own: the ship's rule for enemy projectiles must not catch it; the zone tells its
// owner about the ship itself.
void BuildSlowZone(GameObject& root) {
    root.setTag("SlowZone");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    // Order -1 keeps the zone's sprite beneath the projectiles drawn on the same layer.
    AddSprite(root, "slow_zone", "EnemyBullet", -1);
    root.AddComponent<engine::CircleCollider2D>()->setRadius(kSlowZoneRadius);
    root.AddComponent<SlowZone>();
}

void BuildVoodooBullet(GameObject& root) {
    AddSprite(root, "voodoo_bullet", "EnemyBullet", 0);
    root.AddComponent<VoodooBullet>();
}

struct EliteKind {
    const char* name;
    void (*build)(GameObject&);
};
constexpr EliteKind kElites[] = {
    {"Tanker", BuildTanker},           {"Shell", BuildShell},   {"ShieldBearer", BuildShieldBearer},
    {"Umpire", BuildUmpire},           {"Voodoo", BuildVoodoo}, {"Vampire", BuildVampire},
    {"GravoxElite", BuildGravoxElite},
};
// A name is the rest of the path after Prefabs/Bullets/ and may hold a folder: BossBullet/SlowZone
// becomes Prefabs/Bullets/BossBullet/SlowZone. TankerBullet is the bulletName given to the Tanker,
// the Shell and the ShieldBearer above, so its row serves three elites.
constexpr EliteKind kShots[] = {
    {"ShellBullet", BuildShellBullet},
    {"TankerBullet", BuildPlainEnemyShot<kTankerBulletSprite>},
    {"BossBullet/EnemyBullet", BuildPlainEnemyShot<kBatSprite>},
    {"ToxicZoneGravoxElite", BuildToxicZone<kGravoxZone>},
    // The Gravox boss's zone: the elite's cloud, timed by the boss.
    {"ToxicZone", BuildToxicZone<kGravoxZone>},
    {"SuperShooterBulletRing", BuildToxicZone<kRingBomb>},
    {"GravoxEliteBullet", BuildGravoxBox},
    {"VoodooMissile", BuildVoodooMissile},
    {"BossBullet/SlowZone", BuildSlowZone},
    {"VoodooBullet", BuildVoodooBullet},
};
struct EliteEffectKind {
    const char* name;
    const char* sprite;
};
// ShieldBearer_Ex is the effect that BearerShield::ShieldBreak spawns by name; the other two are
// named by the Shell bullet and the Voodoo missile.
constexpr EliteEffectKind kEliteEffects[] = {
    {"ShieldBearer_Ex", "shield_break"},
    {"ShellBulletExplode", "shell_bullet_explode"},
    {"VoodooMissileExplode", "voodoo_missile_explode"},
};
} // namespace

void RegisterEliteTemplates() {
    for (const EliteKind& kind : kElites)
        engine::Templates::Register(std::string("Prefabs/Enemies/") + kind.name, kind.build);
    // Shares the enemies' path prefix but stays out of kElites: it is a body that a bearer sends,
    // not an elite of its own.
    engine::Templates::Register("Prefabs/Enemies/ShieldBearerShield", BuildBearerShield);
    for (const EliteKind& kind : kShots)
        engine::Templates::Register(std::string("Prefabs/Bullets/") + kind.name, kind.build);
    for (const EliteEffectKind& effect : kEliteEffects)
        ShipTemplateParts::RegisterDot(effect.name, effect.sprite);
}
