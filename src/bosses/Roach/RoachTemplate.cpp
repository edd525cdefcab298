/*
 * Builds the Roach and its two projectiles in code and registers the builders under their prefab
 * paths. The boss builder sets up the body and the behaviour on the root, then hangs launchers,
 * beams, gun, charge sprite and hit boxes below it and stores pointers to the parts the attacks
 * use in the behaviour. Phases refer to hit boxes by name, so those strings must agree, and the
 * template check comes last, when the object is complete.
 */
#include "bosses/Roach/RoachTemplate.h"

#include "arena/LaserBeam.h"
#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/Roach/BossRoach.h"
#include "bosses/Roach/BulletRoachEgg.h"
#include "bosses/Roach/RoachBehavior.h"
#include "bosses/Roach/RoachRocket.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossOverrideAnimator.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/NWayLockOnShot.h"

using engine::GameObject;
using namespace BossTemplateParts;
using ShipTemplateParts::Child;

namespace {
constexpr float kRoachSwing = 1.5f;
constexpr float kIntroClip = 1;
// The first phase waits for this length plus half a second, so a longer clip also delays the first
// attacks.
constexpr float kIntroEndClip = 0.8f;
constexpr float kOpeningClip = 1;
constexpr float kRoachStunClip = 1.5f;
constexpr float kDeadClip = 1;
// What the fan shot waits after firing when the scaling row does not say.
constexpr float kFanCoolDown = 3;
constexpr float kLaserDamagePerSecond = 100;
constexpr float kRoachLaserWidth = 0.35f;
constexpr float kRocketSpeed = 6;
constexpr float kRocketDamage = 10;
const engine::Color kRoachMuzzle{1, 0.6f, 0.2f, 1};
const engine::Color kLaser{1, 0.45f, 0.1f, 1};
const engine::Color kWarning{1, 0.8f, 0.3f, 0.5f};
const engine::Color kLaunch{1, 0.85f, 0.5f, 1};

engine::AnimationClip RoachClipOf(const char* name, float length, bool loop) {
    return {name, length, loop, {}};
}

// Two positions make one straight segment, from the start of a beam to its end.
engine::LineRenderer* AddLine(GameObject& object, engine::Color color, float width) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->setColor(color);
    line->setWidth(width);
    line->setSortingLayerName("EnemyBullet");
    line->setPositionCount(2);
    return line;
}

// The clips of the entry, the openings, the three idles and two stuns; the override sets swap
// them in by slot.
void RoachSetClips(RoachBehavior& behavior) {
    behavior.startIntro = RoachClipOf("RoachIntro", kIntroClip, true);
    // Kept in phase order. The first phase reads the length of entry 0 for its wait, so that entry
    // must exist and stay first.
    behavior.startPhaseAnims = {RoachClipOf("RoachIntroEnd", kIntroEndClip, false),
                                RoachClipOf("RoachOpening2", kOpeningClip, true),
                                RoachClipOf("RoachOpening3", kOpeningClip, true)};
    // The idle loop shortens from 1 to 0.8 to 0.6 seconds, so the boss looks more agitated with
    // each phase.
    behavior.idleAnims = {RoachClipOf("RoachIdle1", 1, true), RoachClipOf("RoachIdle2", 0.8f, true),
                          RoachClipOf("RoachIdle3", 0.6f, true)};
    // Two stuns are enough for three phases, because the first one opens with the entry instead.
    behavior.stunAnims = {RoachClipOf("RoachStun1", kRoachStunClip, true),
                          RoachClipOf("RoachStun2", kRoachStunClip, true)};
    behavior.deadAnim = RoachClipOf("RoachDie", kDeadClip, false);
}

// The launch effect must stay the first child, since the behaviour plays whatever particle system
// it finds on child 0.
engine::Transform* Launcher(GameObject& root, const char* name, engine::Vector3 at) {
    GameObject* launcher = Child(root, name, at);
    ShipTemplateParts::AddBurst(*Child(*launcher, "LaunchEffect"), kLaunch, 0.25f, false);
    return launcher->transform();
}

void BuildLasers(GameObject& root, RoachBehavior& behavior) {
    // The bound must match the size of the behaviour's laser array. Index 0 is the left beam,
    // mirrored at x -0.9 and 0.9.
    for (size_t i = 0; i < 2; ++i) {
        GameObject* beam =
            Child(root, i == 0 ? "LaserLeft" : "LaserRight", {i == 0 ? -0.9f : 0.9f, -0.7f, 0});
        // Half a turn points the beam's own up axis down the screen. This is only the resting
        // pose, as every volley aims the beams anew.
        beam->transform()->setLocalRotationZ(180);
        auto* laser = beam->AddComponent<LaserBeam>();
        laser->lineRenderer = AddLine(*beam, kLaser, kRoachLaserWidth);
        // The warning is a separate line on its own child, drawn 0.5 wide against the beam's 0.35.
        laser->laserWarningRenderer = AddLine(*Child(*beam, "Warning"), kWarning, 0.5f);
        GameObject* glow = Child(*beam, "Glow");
        ShipTemplateParts::AddSprite(*glow, "roach_laser_glow", "Effect");
        GameObject* hit = Child(*beam, "Hit");
        ShipTemplateParts::AddSprite(*hit, "roach_laser_glow", "Effect");
        laser->glowEffect = glow->transform();
        laser->hitEffect = hit->transform();
        laser->damagePerSecond = kLaserDamagePerSecond;
        // The same constant sets the drawn line above, so changing it keeps both widths equal.
        laser->laserWidth = kRoachLaserWidth;
        // Only the ship: the beams start inside the boss and must not stop on its own hit boxes.
        laser->collideMask = engine::LayerMask::GetMask({"Ship"});
        // Switched on when the fight starts.
        beam->SetActive(false);
        behavior.lasers[i] = laser;
    }
}

void BuildRoach(GameObject& root) {
    // Has to come first: the next line looks up the box collider on the root, and no other step
    // here puts one there.
    Body(root, "boss_roach", BossOverrideAnimator::Controller({}));
    root.AddComponent<BossRoach>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<RoachBehavior>();
    RoachSetClips(*behavior);
    // Replaces the class default of 4 seconds in all three slots. Scaling can still set each phase
    // separately afterwards.
    for (float& coolDown : behavior->attack1CoolDowns)
        coolDown = kFanCoolDown;
    root.AddComponent<BossMovement>()->swingX = kRoachSwing;

    // Left must come before right. Volley takes entry 0 for a throw to the left, so swapped
    // entries would send the eggs across the boss's own body.
    behavior->fragSpawnLocations = {Launcher(root, "EggLauncherLeft", {-1.2f, 0.5f, 0}),
                                    Launcher(root, "EggLauncherRight", {1.2f, 0.5f, 0})};
    behavior->rocketSpawnLocations = {Launcher(root, "RocketLauncherLeft", {-1.4f, -0.2f, 0}),
                                      Launcher(root, "RocketLauncherRight", {1.4f, -0.2f, 0})};
    BuildLasers(root, *behavior);
    auto* fan =
        Gun<engine::NWayLockOnShot>(root, "NWayLockOnShot", {0, -0.9f, 0}, "EnemyBullet", kRoachMuzzle);
    // Fifteen bullets in 5 ways make 3 lines, 0.15 seconds apart. Five ways have 4 gaps of 12
    // degrees between them, so a line spans 48 degrees.
    fan->bulletNum = 15;
    fan->wayNum = 5;
    fan->betweenAngle = 12;
    fan->bulletSpeed = 3.5f;
    fan->nextLineDelay = 0.15f;
    behavior->nwayLockOnShot = fan;
    // Placed exactly on the fan gun, so the glow appears where the bullets will come out. It stays
    // off until Attack1 shows it.
    GameObject* charge = Child(root, "Attack1Charge", {0, -0.9f, 0});
    ShipTemplateParts::AddSprite(*charge, "roach_charge", "Enemy", 3);
    charge->SetActive(false);
    behavior->attack1Charge = charge;

    // The side plates go first, then the head, then the back behind it: a part stops shots while it
    // stands, so the one in front is fought before the one it hides.
    HitBox<BossHitBox>(root, "HitBoxPlateLeft", {-1.0f, 0.2f, 0}, {0.9f, 1.0f});
    HitBox<BossHitBox>(root, "HitBoxPlateRight", {1.0f, 0.2f, 0}, {0.9f, 1.0f});
    HitBox<BossHitBox>(root, "HitBoxBack", {0, 0.4f, 0}, {1.0f, 0.8f});
    // The head covers y from -0.8 to -0.2 and the back from 0 to 0.8, with nearly the same width,
    // so shots from below reach the head first.
    HitBox<BossHitBox>(root, "HitBoxHead", {0, -0.5f, 0}, {0.8f, 0.6f});
    // The order of the entries is the order of the fight, and the names must repeat those given to
    // the hit boxes above. Three entries match MaxPhases and the three phase actions.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxPlateLeft", "HitBoxPlateRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxBack"}, 1)};
    // The torn plates stay scorched once the first phase is over.
    for (float x : {-1.0f, 1.0f}) {
        // Sits at the centre of its plate's hit box. Both sides share one name, which does no harm
        // because the phase keeps them by pointer.
        GameObject* scorch = Child(root, "PlateScorch", {x, 0.2f, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Roach");
}

void ShotBody(GameObject& root, const char* sprite, engine::Vector2 size) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, sprite, "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize(size);
}

// Speed and damage are not set here, because the behaviour passes them to Setup with every throw.
void BuildEgg(GameObject& root) {
    ShotBody(root, "roach_egg", {0.3f, 0.36f});
    auto* egg = root.AddComponent<BulletRoachEgg>();
    egg->trail = ShipTemplateParts::AddTrail(root, {0.85f, 0.75f, 0.4f, 0.6f}, 0.12f);
    egg->bullletExplodeName = "EnemyBulletExplode";
}

void BuildRocket(GameObject& root) {
    ShotBody(root, "roach_rocket", {0.3f, 0.14f});
    root.AddComponent<Seeking>();
    ShipTemplateParts::AddTrail(root, {1, 0.55f, 0.2f, 0.7f}, 0.1f);
    auto* rocket = root.AddComponent<RoachRocket>();
    // Unlike the egg, the rocket gets its speed and damage here; the launch adds only the turn
    // rate.
    rocket->speed = kRocketSpeed;
    rocket->damage = kRocketDamage;
    rocket->bullletExplodeName = "RoachRocketExplode";
}
} // namespace

void RegisterRoachTemplate() {
    // Must be the name the rocket carries as its explosion, or its hit would ask for an effect
    // nobody registered.
    RegisterEffect("RoachRocketExplode", {1, 0.6f, 0.2f, 1}, 0.35f, 0.8f);
    engine::Templates::Register("Prefabs/Enemies/Roach", BuildRoach);
    // The paths must end in what the behaviour spawns by: "BossBullet/RoachEgg" for the egg, and
    // the folder "Bullets/BossBullet/" followed by "RoachRocket" for the rocket.
    engine::Templates::Register("Prefabs/Bullets/BossBullet/RoachEgg", BuildEgg);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/RoachRocket", BuildRocket);
}
