/*
 * Builds the Diptera prefab in code and registers the builder under its prefab name. BuildDiptera
 * creates the body and its behavior first, then attaches hands, guns, effects and hit boxes and
 * stores in the behavior the references and clip lengths its routines wait on. Several names are
 * shared with the behavior, which finds the guns and the hand fire by them. The phases come after
 * the hit boxes they name, and the template check comes last.
 */
#include "bosses/Diptera/DipteraTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Diptera/Diptera.h"
#include "bosses/Diptera/DipteraBehavior.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/LinearLockOnShot.h"
#include "engine/shots/RandomAimingShot.h"

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kDipteraSwing = 1.6f;
// Used for both the animator's clip and stunAnim, so the wait in the stun matches what is played.
constexpr float kDipteraStunClip = 1.5f;
// The wind-ups of the first hand, the second and both; only the single throws have a recovery.
constexpr float kWindUps[3] = {0.6f, 0.6f, 0.8f};
// The zero makes ShootHand skip the recovery wait after the throw with both hands.
constexpr float kRecoveries[3] = {0.4f, 0.4f, 0};
constexpr float kDipteraChargeTime = 0.8f;
const engine::Color kDipteraMuzzle{0.75f, 1, 0.3f, 1};
const engine::Color kDipteraHandFireColor{1, 0.5f, 0.15f, 1};

engine::AnimationClip DipteraClipOf(const char* name, float length, bool loop) {
    return {name, length, loop, {}};
}

void BuildHands(GameObject& root, DipteraBehavior& behavior) {
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        // The mount stays on the body while the hand leaves it. The hand sits at the mount's
        // origin, which is the point ThrowHand brings it back to.
        GameObject* mount = ShipTemplateParts::Child(root, i == 0 ? "HandMountLeft" : "HandMountRight",
                                                     {side * 1.3f, -0.5f, 0});
        GameObject* hand = ShipTemplateParts::Child(*mount, i == 0 ? "HandLeft" : "HandRight");
        hand->setLayer(ShipTemplateParts::Layer("Enemy"));
        ShipTemplateParts::AddSprite(*hand, "diptera_hand", "Enemy", 1);
        auto* collider = hand->AddComponent<engine::BoxCollider2D>();
        collider->setSize({0.6f, 0.7f});
        // PlayParticles looks the fire up by this exact name.
        GameObject* fire = ShipTemplateParts::Child(*hand, "Boss_Fire_hand");
        // It burns for as long as the hand is out.
        ShipTemplateParts::AddBurst(*fire, kDipteraHandFireColor, 0.2f, false)->looping = true;
        // Index 0 is the left hand, which Attack3 throws first with animation 1; index 1 follows
        // with animation 2.
        behavior.hands[i] = hand->transform();
        behavior.handColliders[i] = collider;
    }
}

void BuildDiptera(GameObject& root) {
    std::vector<Clip> clips = {{"Stunned", kDipteraStunClip, true, {}}, {"Dead", 1, false, {}}};
    // Yields Attack1 to Attack3, in step with the animIndex values 1 to 3 of ShootHand. They loop
    // because a hand's flight lasts longer or shorter with the distance.
    for (int i = 0; i < 3; ++i)
        clips.push_back({"Attack" + std::to_string(i + 1), kWindUps[i], true, {}});
    Body(root, "boss_diptera", Animator(clips));
    root.AddComponent<Diptera>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<DipteraBehavior>();
    behavior->stunAnim = DipteraClipOf("Stunned", kDipteraStunClip, true);
    behavior->deadAnim = DipteraClipOf("Dead", 1, false);
    for (int i = 0; i < 3; ++i) {
        // Here the lengths matter: ShootHand waits for them before and after a throw.
        behavior->handAttackClips[i] = DipteraClipOf("Attack", kWindUps[i], true);
        behavior->handAttackEndClips[i] = DipteraClipOf("AttackEnd", kRecoveries[i], false);
    }
    root.AddComponent<BossMovement>()->swingX = kDipteraSwing;
    BuildHands(root, *behavior);

    auto* burst =
        Gun<engine::RandomAimingShot>(root, "RandomAimingShot", {0, -0.6f, 0}, "EnemyBullet", kDipteraMuzzle);
    // A starting value: SetBossScaling reads it from the gun, scales it and writes it back.
    burst->bulletNum = 12;
    burst->randomRange = 50;
    burst->useRandomSpeed = true;
    burst->randomSpeedMin = 2.5f;
    burst->randomSpeedMax = 4;
    burst->nextLineDelay = 0.06f;
    auto* lockOn =
        Gun<engine::LinearLockOnShot>(root, "LinearLockOnShot", {0, -0.8f, 0}, "EnemyBullet", kDipteraMuzzle);
    lockOn->bulletNum = 5;
    lockOn->bulletSpeed = 3;
    lockOn->nextLineDelay = 0.12f;
    GameObject* charge = ShipTemplateParts::Child(root, "ChargeEffect", {0, -0.8f, 0});
    behavior->chargeEffect = ShipTemplateParts::AddBurst(*charge, kDipteraMuzzle, 0.25f, false);
    // Not just for show: Attack2 reads this duration and holds its shot for that long.
    behavior->chargeEffect->duration = kDipteraChargeTime;
    GameObject* musso = ShipTemplateParts::Child(root, "MussoShootEffect", {0, -0.6f, 0});
    behavior->mussoShootEffect = ShipTemplateParts::AddBurst(*musso, kDipteraMuzzle, 0.15f, false);
    // Loops because the length of a burst varies with its bullet count; Attack1 stops the effect
    // when the burst is over.
    behavior->mussoShootEffect->looping = true;

    // The wings go first, then the abdomen, then the head.
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-1.1f, 0.4f, 0}, {0.9f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {1.1f, 0.4f, 0}, {0.9f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxAbdomen", {0, -0.3f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxHead", {0, 0.5f, 0}, {0.7f, 0.6f});
    // The names have to match the hit boxes created above. Both wings belong to the first phase,
    // the abdomen and the head to one phase each.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxAbdomen"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1)};
    // The torn wings stay scorched once the first phase is over.
    for (float x : {-1.1f, 1.1f}) {
        GameObject* scorch = ShipTemplateParts::Child(root, "WingScorch", {x, 0.4f, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        // Indexes the first phase, so the list of phases must be filled before this loop.
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Diptera");
}
} // namespace

void RegisterDipteraTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Diptera", BuildDiptera);
}
