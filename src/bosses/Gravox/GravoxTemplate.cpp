/*
 * Registers builders that assemble the Gravox boss and its thrown box from code. BuildGravox fills
 * the behaviour's clips first, makes the body's state machine from them, then hangs the guns,
 * turrets, hit boxes and phases on the root and ends with a check of the result. The helpers write
 * straight into the behaviour's arrays, so the index or order in which a part is stored is what
 * ties a clip to its slot and a gun to its muzzle flash.
 */
#include "bosses/Gravox/GravoxTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Gravox/Gravox.h"
#include "bosses/Gravox/GravoxBehavior.h"
#include "bosses/Gravox/ToxicBoxBullet.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossOverrideAnimator.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/NWayShot.h"

#include <string>
#include <vector>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kGravoxSwing = 1.3f;
constexpr float kGravoxEntryClip = 1.2f;
// These lengths reach both stunAnims and, through defaultAnims, the state machine, so a change
// here also changes how long the boss stays stunned at a phase change.
constexpr float kStunClips[2] = {1.5f, 1.8f};
constexpr float kThrowClip = 0.5f;
constexpr float kGravoxChargeTime = 1;
const engine::Color kGravoxMuzzle{0.75f, 1, 0.2f, 1};
const engine::Color kCharge{0.6f, 1, 0.3f, 1};

engine::AnimationClip GravoxClipOf(const std::string& name, float length, bool loop) {
    return {name, length, loop, {}};
}

// The idle and the four throw clips of one clip set ("Gravox" + set + slot).
std::array<engine::AnimationClip, 5> PhaseClips(const std::string& set) {
    // The order is fixed by the slots: Idle first, then Throw1 to Throw4 for "Attack2" to
    // "Attack5". Both sets get the same lengths here, which lets a machine built from the first
    // set's lengths also suit the second.
    return {GravoxClipOf("Gravox" + set + "Idle", 1, true),
            GravoxClipOf("Gravox" + set + "Throw1", kThrowClip, false),
            GravoxClipOf("Gravox" + set + "Throw2", kThrowClip, false),
            GravoxClipOf("Gravox" + set + "Throw3", kThrowClip, false),
            GravoxClipOf("Gravox" + set + "Throw4", kThrowClip, false)};
}

void GravoxSetClips(GravoxBehavior& behavior) {
    // Set before defaultAnims, whose last two entries are copies of these.
    behavior.stunAnims = {GravoxClipOf("GravoxStunned", kStunClips[0], true),
                          GravoxClipOf("GravoxStunned2", kStunClips[1], true)};
    behavior.phase1Anims = PhaseClips("Calm");
    behavior.phase2Anims = PhaseClips("Angry");
    // Listed in the order of defaultSlots in MachineClips: "Action1", "ActionEnd1", "Attack1",
    // "Die", "Stunned", "Stunned2". Moving an entry here without moving its slot name plays the
    // wrong clip.
    behavior.defaultAnims = {GravoxClipOf("GravoxEntry", kGravoxEntryClip, true),
                             GravoxClipOf("GravoxEntryEnd", 0.6f, false),
                             GravoxClipOf("GravoxTwinGuns", 0.4f, false),
                             GravoxClipOf("GravoxDie", 1, false),
                             behavior.stunAnims[0],
                             behavior.stunAnims[1]};
}

// The state machine's own clips: the slots the override sets fill, at the first phase's lengths.
std::vector<Clip> MachineClips(const GravoxBehavior& behavior) {
    // Yields eleven clips, six default and five for the phase. Names and clips are paired by index
    // alone, and the loops run to the size of the clip arrays, so each list of names must be at
    // least as long as its array.
    std::vector<Clip> clips;
    const char* const defaultSlots[] = {"Action1", "ActionEnd1", "Attack1", "Die", "Stunned", "Stunned2"};
    for (size_t i = 0; i < behavior.defaultAnims.size(); ++i) {
        const engine::AnimationClip& c = behavior.defaultAnims[i];
        clips.push_back({defaultSlots[i], c.length, c.loop, {}});
    }
    const char* const phaseSlots[] = {"Idle", "Attack2", "Attack3", "Attack4", "Attack5"};
    for (size_t i = 0; i < behavior.phase1Anims.size(); ++i) {
        const engine::AnimationClip& c = behavior.phase1Anims[i];
        clips.push_back({phaseSlots[i], c.length, c.loop, {}});
    }
    return clips;
}

// Takes the first child without a check, so the gun must already have one, and its effect must be
// child 0.
engine::ParticleSystem* MuzzleOf(engine::BaseShot* gun) {
    return gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
}

// A fan of `way` bullets down the screen, leaning by `lean` degrees, `lines` fans 0.15 s apart.
void TwinGun(GameObject& root, GravoxBehavior& behavior, size_t index, const char* name, float x, float lean,
             int way, int lines) {
    auto* gun = Gun<engine::NWayShot>(root, name, {x, -0.7f, 0}, "EnemyBullet", kGravoxMuzzle);
    // A lean of -8 gives 172 and one of 8 gives 188, so a pair with opposite leans mirrors about
    // straight down.
    gun->angle = 180 + lean;
    gun->wayNum = way;
    // The bullet count covers the whole shot, not one fan: a small gun fires 3 x 1 = 3 bullets, a
    // big one 4 x 3 = 12, its last fan 0.3 s after the first.
    gun->bulletNum = way * lines;
    gun->betweenAngle = 14;
    gun->bulletSpeed = 2.6f;
    gun->nextLineDelay = 0.15f;
    // The gun and its flash share one index, so that whoever fires a gun can play the matching
    // effect.
    behavior.attack1Guns[index] = gun;
    behavior.particleSystemAttack1[index] = MuzzleOf(gun);
}

// A turret on its side, turning about its pivot; its barrel holds the cannon at its mouth, and the
// cannon's first child its muzzle effect.
engine::Transform* Turret(GameObject& root, const char* side, float x) {
    // The chain turret, barrel, cannon must keep its depth, because the turret is found from the
    // cannon as its parent's parent. The two offsets of 0.25 put the mouth 0.5 below the pivot.
    GameObject* turret = ShipTemplateParts::Child(root, std::string("Turret") + side, {x, -0.45f, 0});
    ShipTemplateParts::AddSprite(*turret, "gravox_turret", "Enemy", 1);
    GameObject* barrel = ShipTemplateParts::Child(*turret, "Barrel", {0, -0.25f, 0});
    GameObject* cannon = ShipTemplateParts::Child(*barrel, "Cannon", {0, -0.25f, 0});
    GameObject* muzzle = ShipTemplateParts::Child(*cannon, "Muzzle");
    ShipTemplateParts::AddBurst(*muzzle, kGravoxMuzzle, 0.25f, false);
    return cannon->transform();
}

// Indices 0 and 1 are the small pair, 2 and 3 the big pair, left before right; x and lean change
// sign between the sides.
void BuildGravoxGuns(GameObject& root, GravoxBehavior& behavior) {
    TwinGun(root, behavior, 0, "SmallGunLeft", -0.5f, -8, 3, 1);
    TwinGun(root, behavior, 1, "SmallGunRight", 0.5f, 8, 3, 1);
    TwinGun(root, behavior, 2, "BigGunLeft", -0.8f, -12, 4, 3);
    TwinGun(root, behavior, 3, "BigGunRight", 0.8f, 12, 4, 3);
    auto* burst = Gun<engine::CircleShot>(root, "BurstGun", {0, -0.6f, 0}, "EnemyBullet", kCharge);
    burst->bulletNum = 24;
    burst->bulletSpeed = 2.4f;
    behavior.attack3Gun = burst;
    // The charge is a child of the root beside the gun, at the same position, so it shows where
    // the burst will come from.
    GameObject* charge = ShipTemplateParts::Child(root, "BurstCharge", {0, -0.6f, 0});
    engine::ParticleSystem* effect = ShipTemplateParts::AddBurst(*charge, kCharge, 0.35f, false);
    effect->duration = kGravoxChargeTime;
    behavior.gun3Charge = effect;
    // A braced list is evaluated from left to right, so the left turret is built first and also
    // throws first.
    behavior.phase1Cannons = {Turret(root, "Left", -1.2f), Turret(root, "Right", 1.2f)};
}

void BuildGravox(GameObject& root) {
    // The behaviour first: the state machine is made from its clips.
    auto* behavior = root.AddComponent<GravoxBehavior>();
    // Has to run before Body, as MachineClips reads the arrays filled here.
    GravoxSetClips(*behavior);
    Body(root, "boss_gravox", BossOverrideAnimator::Controller(MachineClips(*behavior)));
    // GetComponent finds only what is already on the root, so this line must stay after the
    // collider has been added.
    root.AddComponent<Gravox>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    root.AddComponent<BossMovement>()->swingX = kGravoxSwing;
    BuildGravoxGuns(root, *behavior);
    // Stacked from below, so the running phase's middle box is the first that fire from under the
    // boss meets: the turrets and the toxic tank under the hull, then the hull, then the core.
    HitBox<BossHitBox>(root, "HitBoxTurretLeft", {-1.2f, -0.45f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxTurretRight", {1.2f, -0.45f, 0}, {0.7f, 0.7f});
    HitBox<BossHitBox>(root, "HitBoxTank", {0, -0.6f, 0}, {1.0f, 0.4f});
    HitBox<BossHitBox>(root, "HitBoxHull", {0, -0.1f, 0}, {1.2f, 0.5f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, 0.45f, 0}, {0.9f, 0.6f});
    // One entry for each of the three phases that MaxPhases reports. Hit boxes are looked up by
    // name, so each string must match one given to HitBox above.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxTurretLeft", "HitBoxTurretRight", "HitBoxTank"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHull"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCore"}, 1)};
    // Each turret gets a scorch mark at its own position, listed as a damaged part of the first
    // phase, the one in which the turrets are hit. The phases must be assigned before this loop,
    // since it writes into phases[0].
    for (float x : {-1.2f, 1.2f}) {
        GameObject* scorch = ShipTemplateParts::Child(root, "TurretScorch", {x, -0.45f, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    // Comes last, when the clips, guns, hit boxes and phases are all in place.
    behavior->CheckTemplate("Enemies/Gravox");
}

void BuildBox(GameObject& root) {
    ShipTemplateParts::AddSprite(root, "gravox_box", "EnemyBullet", 2);
    root.AddComponent<ToxicBoxBullet>();
}
} // namespace

void RegisterGravoxTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Gravox", BuildGravox);
    // The path is built from the same constant under which the box later returns itself to the
    // pool, so the two names cannot drift apart.
    engine::Templates::Register(std::string("Prefabs/Bullets/BossBullet/") + ToxicBoxBullet::kTemplate,
                                BuildBox);
}
