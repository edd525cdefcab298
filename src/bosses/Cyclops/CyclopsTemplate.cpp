/*
 * Assembles the Cyclops and its missile in code and registers both as templates, with the two
 * effects they use. The body gets its launch points, aimed gun, lasers and hit boxes first, then
 * the phases, which refer to guns and hit boxes by name; those strings have to agree with each
 * other and with the ones the behavior looks up. Clip lengths double as timings, since the
 * behavior waits for them.
 */
#include "bosses/Cyclops/CyclopsTemplate.h"

#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/Cyclops/Cyclops.h"
#include "bosses/Cyclops/CyclopsBehavior.h"
#include "bosses/Cyclops/VolleyMissile.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/LinearLockOnShot.h"

#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kCyclopsSwing = 1.6f;
// Stunned by a broken left part, or by a right one.
constexpr float kStunClips[2] = {1.4f, 1.8f};
// Wind-up and wind-down of laser steps 1 and 2.
constexpr float kLaserWindUp = 0.5f;
constexpr float kLaserWindDown = 0.4f;
constexpr float kLaserWidth = 0.35f;
// At 4 units and 300 degrees (about 5.24 radians) per second, the missile's curl has a radius of
// about 0.76 units.
constexpr float kCyclopsMissileSpeed = 4;
constexpr float kMissileCurlRate = 300; // degrees per second
const engine::Color kCyclopsMuzzle{1, 0.55f, 0.2f, 1};
const engine::Color kCyclopsBeam{1, 0.1f, 0.3f, 1};
const engine::Color kMissileTrail{1, 0.6f, 0.3f, 0.7f};

engine::AnimationClip CyclopsClipOf(const char* name, float length, bool loop) {
    return {name, length, loop, {}};
}

// Launch points: two over the shoulders leaning outward and one on the crown pointing up.
struct Launcher {
    const char* name;
    engine::Vector3 position;
    float turn; // degrees, counter-clockwise from up
};
// The table order is the firing order. A turn of 30 leans the left point's up axis to about (-0.5,
// 0.87), outward from the body.
constexpr Launcher kLaunchers[] = {
    {"MissileLauncherLeft", {-1.0f, 0.5f, 0}, 30},
    {"MissileLauncherTop", {0, 0.9f, 0}, 0},
    {"MissileLauncherRight", {1.0f, 0.5f, 0}, -30},
};

void BuildLaunchers(GameObject& root, CyclopsBehavior& behavior) {
    for (const Launcher& l : kLaunchers) {
        GameObject* launcher = ShipTemplateParts::Child(root, l.name, l.position);
        launcher->transform()->setLocalRotationZ(l.turn);
        // The muzzle has to be the launcher's first child: LaunchVolleyMissile plays the particles
        // of child 0.
        GameObject* muzzle = ShipTemplateParts::Child(*launcher, "Muzzle");
        ShipTemplateParts::AddBurst(*muzzle, kCyclopsMuzzle, 0.2f, false);
        behavior.volleyMissileSpawnPosition.push_back(launcher->transform());
    }
}

void BuildCyclops(GameObject& root) {
    // The animator has one Stunned state, given the longer length; the wait itself comes from
    // stunAnims, 1.4 s for the left and 1.8 s for the right.
    Body(root, "boss_cyclops",
         Animator({{"Stunned", kStunClips[1], true, {}},
                   {"Dead", 1, false, {}},
                   {"Attack2", kLaserWindUp, true, {}},
                   {"Attack3", kLaserWindUp, true, {}}}));
    root.AddComponent<Cyclops>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<CyclopsBehavior>();
    for (size_t i = 0; i < 2; ++i)
        behavior->stunAnims[i] = CyclopsClipOf("Stunned", kStunClips[i], true);
    // Entry 0 is left unset because the laser steps count from 1.
    for (size_t step : {1u, 2u}) {
        behavior->attack3Starts[step] = CyclopsClipOf("AttackStart", kLaserWindUp, false);
        behavior->attack3Ends[step] = CyclopsClipOf("AttackEnd", kLaserWindDown, false);
    }
    root.AddComponent<BossMovement>()->swingX = kCyclopsSwing;
    BuildLaunchers(root, *behavior);

    // The phases and SetBossScaling refer to the gun by this name.
    auto* lockOn =
        Gun<engine::LinearLockOnShot>(root, "LinearLockOnShot", {0, -0.9f, 0}, "EnemyBullet", kCyclopsMuzzle);
    lockOn->bulletNum = 5;
    lockOn->bulletSpeed = 4;
    lockOn->nextLineDelay = 0.1f;
    behavior->lasers[0] = Laser(root, "LaserLeft", {-0.7f, -0.8f, 0}, kCyclopsBeam, kLaserWidth);
    behavior->lasers[1] = Laser(root, "LaserRight", {0.7f, -0.8f, 0}, kCyclopsBeam, kLaserWidth);

    // The horns go first, then the jaw, then the eye.
    HitBox<BossHitBox>(root, "HitBoxHornLeft", {-1.2f, 0.4f, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxHornRight", {1.2f, 0.4f, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxJaw", {0, -0.5f, 0}, {1.2f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxEye", {0, 0.2f, 0}, {0.9f, 0.8f});
    // Each phase lists its hit boxes by the names given above. There are three phases, one for
    // each phase action of the behavior and as many as MaxPhases returns.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxHornLeft", "HitBoxHornRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxJaw"}, 1), MakePhase<MobPhase>(35, {"HitBoxEye"}, 1)};
    // The aimed gun fires in the first and the last phase.
    behavior->phases[0].phaseGuns = {"LinearLockOnShot"};
    // The phase at index 1 gets no gun name, so PhaseGun is empty there; Phase2Action starts no
    // Attack1.
    behavior->phases[2].phaseGuns = {"LinearLockOnShot"};
    // The scorch marks sit at the centres of the two horn hit boxes and belong to the first phase.
    for (float x : {-1.2f, 1.2f}) {
        GameObject* scorch = ShipTemplateParts::Child(root, "HornScorch", {x, 0.4f, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Cyclops");
}

void BuildVolleyMissile(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "volley_missile", "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.34f, 0.14f});
    root.AddComponent<Seeking>();
    ShipTemplateParts::AddTrail(root, kMissileTrail, 0.1f);
    // Seeking and the trail are added before this component, whose Awake looks them up.
    // seekingRotateSpeed is not set here, as the boss sets it at each launch.
    auto* missile = root.AddComponent<VolleyMissile>();
    missile->movingSpeed = kCyclopsMissileSpeed;
    missile->rotateSpeed = kMissileCurlRate;
}
} // namespace

void RegisterCyclopsTemplate() {
    RegisterEffect("MiniBossGunShoot", kCyclopsMuzzle, 0.25f, 0.3f);
    RegisterEffect("HeatMissleExplode", {1, 0.5f, 0.15f, 1}, 0.35f, 0.6f);
    engine::Templates::Register("Prefabs/Enemies/Cyclops", BuildCyclops);
    engine::Templates::Register("Prefabs/Bullets/VolleyMissile", BuildVolleyMissile);
}
