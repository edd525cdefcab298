/*
 * Builds the MegaSaw boss and its three projectiles in code and registers them as templates.
 * RegisterMegaSawTemplate hands the Build functions to the template registry, so they do their
 * work when the registry calls them and not at registration. BuildMegaSaw puts the body and the
 * behavior on the root first, then passes the behavior to BuildClips and BuildMegaSawGuns, which
 * fill its clips, guns, launch points and charge effects. The hit boxes and the phases that name
 * them come last, followed by the template check. The projectile builders share one bullet body,
 * and each names its explosion by a constant that is also used to register that explosion.
 */
#include "bosses/MegaSaw/MegaSawTemplate.h"

#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/MegaSaw/BouncingSaw.h"
#include "bosses/MegaSaw/DiveMissile.h"
#include "bosses/MegaSaw/EnergyBlastBullet.h"
#include "bosses/MegaSaw/MegaSaw.h"
#include "bosses/MegaSaw/MegaSawBehavior.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/RandomSpreadShot.h"
#include "engine/shots/SpiralShot.h"

#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kMegaSawSwing = 1.4f;
constexpr float kIntroClip = 1.2f;
// Indexed by phase, counting from zero. Entries 1 and 2 also set the lengths of the animator's
// Action2 and Action3 states, so the behavior's clips and the animator stay equal when a value
// changes.
constexpr float kPhaseStartClips[3] = {0.8f, 1.0f, 1.0f};
constexpr float kMegaSawStunClip = 1.4f;
constexpr float kPointCharge = 0.8f;
const engine::Color kSteel{0.9f, 0.3f, 0.5f, 1};
const engine::Color kSpark{1, 0.85f, 0.4f, 1};
const engine::Color kMegaSawBlastColor{0.6f, 0.9f, 1, 1};

// Each name is used twice: to register the effect and to tell a projectile which effect it ends
// with. Both uses must keep reading the same constant, or the projectile would name an effect that
// is not registered here.
const char* const kSawExplode = "MegaSawSparks";
const char* const kMissileExplode = "MegaSawMissileExplode";
const char* const kBlastExplode = "MegaSawBlastExplode";

// Makes a charge effect on a child of its own, so it can sit at an offset from its parent. The
// duration is written over whatever AddBurst set, and the pointer is returned so that a caller can
// store the effect or adjust it further, as BuildBlast does with looping.
engine::ParticleSystem* Charge(GameObject& parent, const std::string& name, engine::Vector3 at,
                               engine::Color color, float duration) {
    GameObject* child = ShipTemplateParts::Child(parent, name, at);
    engine::ParticleSystem* effect = ShipTemplateParts::AddBurst(*child, color, 0.25f, false);
    effect->duration = duration;
    return effect;
}

// A trail on a child of its own: the projectile's visibility is that of its picture alone.
engine::TrailRenderer* Trail(GameObject& root, engine::Color color, float width) {
    GameObject* child = ShipTemplateParts::Child(root, "Trail");
    engine::TrailRenderer* trail = ShipTemplateParts::AddTrail(*child, color, width);
    trail->setSortingLayerName("EnemyBullet");
    return trail;
}

void BuildClips(MegaSawBehavior& behavior) {
    behavior.startIntro = {"MegaSawIntro", kIntroClip, true, {}};
    for (int i = 0; i < 3; ++i) {
        // Clip names count from one while the arrays count from zero: i = 0 fills slot 0 with
        // "MegaSawPhaseStart1" and "MegaSawIdle1".
        const std::string n = std::to_string(i + 1);
        behavior.startPhaseAnims[i] = {"MegaSawPhaseStart" + n, kPhaseStartClips[i], i > 0, {}};
        behavior.idleAnims[i] = {"MegaSawIdle" + n, 1, true, {}};
    }
    behavior.stunAnims = {engine::AnimationClip{"MegaSawStunned", kMegaSawStunClip, true, {}},
                          engine::AnimationClip{"MegaSawStunned2", kMegaSawStunClip, true, {}}};
    behavior.deadAnim = {"MegaSawDead", 1, false, {}};
}

// Creates the launch points and charge effects the attacks use. Effects meant for a gun or a
// rocket point are stored under the same index as that gun or point, so changing the order of one
// list means changing the other.
void BuildMegaSawGuns(GameObject& root, MegaSawBehavior& behavior) {
    for (int i = 0; i < 2; ++i) {
        // Mirrors the pair about the boss's middle: i = 0 gives side -1 and x = -1, the left gun;
        // i = 1 gives x = 1, the right gun. The charge effect below repeats the same offset so
        // that it shows at its gun's muzzle.
        const float side = i == 0 ? -1.f : 1.f;
        auto* gun = Gun<engine::RandomSpreadShot>(root, i == 0 ? "SpreadGunLeft" : "SpreadGunRight",
                                                  {side * 1.0f, -0.5f, 0}, "EnemyBullet", kSteel);
        gun->bulletNum = 10;
        gun->randomRange = 50;
        gun->randomSpeedMin = 2.5f;
        gun->randomSpeedMax = 4;
        gun->nextLineDelay = 0.05f;
        behavior.randomShots[i] = gun;
        behavior.attack2ChargeEffects[i] = Charge(root, i == 0 ? "SpreadChargeLeft" : "SpreadChargeRight",
                                                  {side * 1.0f, -0.5f, 0}, kSteel, 0.5f);
    }
    const float rocketX[] = {-1.2f, -0.6f, 0.6f, 1.2f};
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 at{rocketX[i], -0.45f, 0};
        const std::string n = std::to_string(i);
        // Point and effect are pushed in the same pass and at the same place, so
        // rocketShootPoints[i] and attack3ChargeEffects[i] belong together, for example both at x
        // = -0.6 for i = 1.
        behavior.rocketShootPoints.push_back(
            ShipTemplateParts::Child(root, "RocketPoint" + n, at)->transform());
        behavior.attack3ChargeEffects.push_back(Charge(root, "RocketCharge" + n, at, kSpark, 0.5f));
    }
    const float blastX[] = {-0.9f, 0, 0.9f};
    for (int i = 0; i < 3; ++i) {
        GameObject* point =
            ShipTemplateParts::Child(root, "BlastPoint" + std::to_string(i), {blastX[i], -0.8f, 0});
        // Hangs from the blast point itself at zero offset, so it follows the point. The behavior
        // gets no separate list of these effects; they are reached through the point's children.
        Charge(*point, "Charge", {}, kMegaSawBlastColor, kPointCharge);
        behavior.energyBlastShootPoints.push_back(point->transform());
    }
    behavior.sawShootPoint = ShipTemplateParts::Child(root, "SawPoint", {0, -0.9f, 0})->transform();
}

void BuildMegaSaw(GameObject& root) {
    // The state lengths reuse the constants given to the behavior's clips. Action1 takes the
    // intro's 1.2 seconds, not the first phase start clip's 0.8.
    std::vector<Clip> clips = {{"Action1", kIntroClip, true, {}},
                               {"Action2", kPhaseStartClips[1], true, {}},
                               {"Action3", kPhaseStartClips[2], true, {}},
                               {"Stunned", kMegaSawStunClip, true, {}},
                               {"Dead", 1, false, {}}};
    Body(root, "boss_megasaw", Animator(clips));
    // The collider is looked up, not created, so it has to be on the root already; keep this after
    // Body.
    root.AddComponent<MegaSaw>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<MegaSawBehavior>();
    BuildClips(*behavior);
    root.AddComponent<BossMovement>()->swingX = kMegaSawSwing;
    BuildMegaSawGuns(root, *behavior);
    // The two blades go first, then the core, then the hull behind it: a part stops shots while it
    // stands, so the one in front is fought before the one it hides.
    HitBox<BossHitBox>(root, "HitBoxBladeLeft", {-1.2f, 0.2f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxBladeRight", {1.2f, 0.2f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxHull", {0, 0.3f, 0}, {1.4f, 0.6f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, -0.3f, 0}, {0.8f, 0.7f});
    // The strings must match the names given to the hit boxes above, letter for letter. The first
    // phase has two boxes and the others one each; the health figures add up to 100 (30 + 35 +
    // 35), and the number of phases equals the behavior's MaxPhases.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxBladeLeft", "HitBoxBladeRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCore"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHull"}, 1)};
    // Comes last, when the clips, guns, hit boxes and phases it could look at are all in place.
    behavior->CheckTemplate("Enemies/MegaSaw");
}

// The part shared by the three projectiles: tag, layer and picture. Each builder adds its own
// collider, since their shapes differ.
void BulletBody(GameObject& root, const char* sprite) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, sprite, "EnemyBullet");
}

void BuildSaw(GameObject& root) {
    BulletBody(root, "megasaw_saw");
    root.AddComponent<engine::CircleCollider2D>()->setRadius(0.28f);
    // The saw's own radius of 0.3 is set apart from the collider's 0.28, so resizing the saw means
    // changing both, and the picture with them.
    auto* saw = root.AddComponent<BouncingSaw>();
    saw->bounceCount = 3;
    saw->rotateSpeed = 540;
    saw->sawRadius = 0.3f;
    saw->minBounceRad = 20;
    saw->trail1 = Trail(root, kSpark, 0.3f);
    saw->bullletExplodeName = kSawExplode;
}

void BuildMissile(GameObject& root) {
    BulletBody(root, "megasaw_missile");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.16f, 0.36f});
    root.AddComponent<Seeking>();
    auto* missile = root.AddComponent<DiveMissile>();
    missile->speed = 3.2f;
    missile->rotateSpeed = 70;
    missile->trail = Trail(root, kSpark, 0.12f);
    missile->bullletExplodeName = kMissileExplode;
}

void BuildBlast(GameObject& root) {
    BulletBody(root, "megasaw_blast");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.4f, 0.4f});
    auto* blast = root.AddComponent<EnergyBlastBullet>();
    auto* spiral = Gun<engine::SpiralShot>(root, "Spiral", {}, "EnemyBullet", kMegaSawBlastColor);
    spiral->bulletNum = 16;
    // 16 bullets at 22.5 degrees apart make exactly one full turn (16 * 22.5 = 360). Change the
    // two together to keep the spiral evenly closed.
    spiral->betweenAngle = 22.5f;
    spiral->bulletSpeed = 2.5f;
    spiral->nextLineDelay = 0.04f;
    blast->spiralShot = spiral;
    blast->randomTimes = {2.5f, 3.5f};
    blast->rotationSpeed = 180;
    // The effect's duration comes from the bullet's own charge lead, so the two stay equal if the
    // lead is changed.
    blast->chargeEffect = Charge(root, "Charge", {}, kMegaSawBlastColor, EnergyBlastBullet::kChargeLead);
    blast->chargeEffect->looping = true;
    blast->bullletExplodeName = kBlastExplode;
}
} // namespace

// The effect names and colours registered here pair with the projectiles below. The registered
// paths are what other code spawns by, so renaming one breaks its spawners.
void RegisterMegaSawTemplate() {
    RegisterEffect(kSawExplode, kSpark, 0.2f, 0.5f);
    RegisterEffect(kMissileExplode, {1, 0.6f, 0.2f, 1}, 0.35f, 0.8f);
    RegisterEffect(kBlastExplode, kMegaSawBlastColor, 0.35f, 0.8f);
    engine::Templates::Register("Prefabs/Enemies/MegaSaw", BuildMegaSaw);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/BouncingSaw", BuildSaw);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/MegaSawMissile", BuildMissile);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/MegaSawBlastBullet", BuildBlast);
}
