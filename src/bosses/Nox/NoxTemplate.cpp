/*
 * Assembles the Nox boss and its ring shot in code and registers both as templates. BuildNox makes
 * the body first, then the effects, the two meteor rings, the laser and the hit boxes, and hands
 * the parts over to the behaviour as it goes. Some parts are tied together only by name: the rings
 * are found again by the child names they were built with, and the phases list their hit boxes by
 * name, so a rename has to be made in both places.
 */
#include "bosses/Nox/NoxTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/Nox/BossNox.h"
#include "bosses/Nox/NoxBehavior.h"
#include "bosses/Nox/NoxBullet.h"
#include "bosses/Nox/NoxLaser.h"
#include "bosses/Nox/NoxMeteor.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shots/RandomSpreadShot.h"

#include <cmath>
#include <numbers>
#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
// Shared by the animator's Stunned clip, the behaviour's stunAnim and the stun effect, so that the
// three last equally long.
constexpr float kNoxStunClip = 1.6f;
constexpr float kNoxEntryClip = 1;
// The inner ring guards the boss from the start; the outer one, whose slots lie past the laser's
// reach on the right, joins in the second phase.
constexpr float kInnerRadius = 2.3f;
constexpr int kInnerMeteors = 6;
// Has to stay above NoxMeteor::kOuterSlot (4.5), and the inner radius below it, because the
// distance of its slot is what marks a meteor as an outer one.
constexpr float kOuterRadius = 4.7f;
constexpr int kOuterMeteors = 10;
constexpr float kMeteorRadius = 0.32f;
// Taken from the meteor itself, so the charge effect registered below lasts as long as the charge
// it accompanies.
constexpr float kNoxChargeTime = NoxMeteor::kChargeTime;
const engine::Color kViolet{0.7f, 0.45f, 1, 1};
const engine::Color kDeepViolet{0.45f, 0.2f, 0.85f, 1};

engine::ParticleSystem* Effect(GameObject& root, const char* name, engine::Color color, float size,
                               float duration, bool looping) {
    GameObject* child = ShipTemplateParts::Child(root, name);
    engine::ParticleSystem* effect = ShipTemplateParts::AddBurst(*child, color, size, false);
    effect->duration = duration;
    effect->looping = looping;
    return effect;
}

// The root carries what must outlast the rock: halo, collider, gun and the NoxMeteor itself. The
// rock's sprite sits on a child of its own so that it can be hidden alone.
void BuildMeteor(GameObject& ring, const std::string& name, engine::Vector3 slot) {
    GameObject* root = ShipTemplateParts::Child(ring, name, slot);
    root->setTag("Enemy");
    root->setLayer(ShipTemplateParts::Layer("Enemy"));
    // Marks the slot on screen, so the meteor knows it is in view while its rock is gone.
    ShipTemplateParts::AddSprite(*root, "nox_meteor_halo", "Enemy", -1);
    root->AddComponent<engine::CircleCollider2D>()->setRadius(kMeteorRadius);
    GameObject* stone = ShipTemplateParts::Child(*root, "Stone");
    ShipTemplateParts::AddSprite(*stone, "nox_meteor", "Enemy", 0);
    auto* burst = Gun<engine::RandomSpreadShot>(*root, "MeteorBurst", {}, "EnemyBullet", kViolet);
    burst->randomRange = 360;
    burst->nextLineDelay = 0.02f;
    auto* meteor = root->AddComponent<NoxMeteor>();
    meteor->stone = stone->transform();
    meteor->randomShot = burst;
    meteor->myLocalPosition = slot;
    // The upper end is exclusive, so the spin is 30 to 89 degrees a second.
    meteor->rotateRange = {30, 90};
    meteor->explodeEffectName = "EnemyExplode";
}

// Spaces the slots evenly, counterclockwise from the +x axis. Six at radius 2.3 are 60 degrees
// apart, which puts slot 1 at about (1.15, 1.99). The ring's name is put before each meteor's, so
// the two rings never share a child name.
void BuildMeteorRing(GameObject& root, const char* name, float radius, int count) {
    GameObject* ring = ShipTemplateParts::Child(root, name);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        BuildMeteor(*ring, std::string(name) + "Meteor" + std::to_string(i),
                    {radius * std::cos(a), radius * std::sin(a), 0});
    }
}

void BuildLaser(GameObject& root, NoxBehavior& behavior) {
    GameObject* laser = ShipTemplateParts::Child(root, "NoxLaser", {0, -0.4f, 0});
    auto* line = laser->AddComponent<engine::LineRenderer>();
    line->setWidth(0.12f);
    line->setColor(kViolet);
    auto* component = laser->AddComponent<NoxLaser>();
    component->lineRenderer = line;
    component->glowEffect = Effect(*laser, "Glow", kViolet, 0.3f, 0.5f, true)->gameObject();
    component->hitEffect = Effect(*laser, "Hit", kViolet, 0.25f, 0.5f, true)->gameObject();
    behavior.noxLaser = component;
}

void BuildNox(GameObject& root) {
    Body(root, "boss_nox",
         Animator({{"Action1", kNoxEntryClip, true, {}},
                   {"Stunned", kNoxStunClip, true, {}},
                   {"Dead", 1, false, {}}}));
    // The collider is fetched from the root here, so Body has to have run before this.
    root.AddComponent<BossNox>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<NoxBehavior>();
    behavior->stunAnim = {"Stunned", kNoxStunClip, true, {}};
    behavior->introSpiral = Effect(root, "IntroSpiral", kDeepViolet, 0.35f, 2.5f, false);
    behavior->spiral = Effect(root, "Spiral", kDeepViolet, 0.25f, 1, true);
    behavior->stunEffect = Effect(root, "StunEffect", {1, 1, 1, 1}, 0.3f, kNoxStunClip, true);
    behavior->attack3Charge = Effect(root, "RingCharge", kViolet, 0.3f, 1, false);
    BuildMeteorRing(root, "CcwRing", kOuterRadius, kOuterMeteors);
    BuildMeteorRing(root, "CwRing", kInnerRadius, kInnerMeteors);
    // Works only after BuildMeteorRing has added children with exactly these names.
    behavior->ccwRing = root.transform()->Find("CcwRing");
    behavior->cwRing = root.transform()->Find("CwRing");
    BuildLaser(root, *behavior);

    // The crown goes first, then the two wings, then the core.
    HitBox<BossHitBox>(root, "HitBoxCrown", {0, 0.6f, 0}, {1.4f, 0.5f});
    HitBox<BossHitBox>(root, "HitBoxWingLeft", {-0.8f, 0, 0}, {0.6f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxWingRight", {0.8f, 0, 0}, {0.6f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxCore", {0, -0.1f, 0}, {0.8f, 0.8f});
    // The names must match hit boxes created above, and the first numbers of the three phases add
    // up to 100. The two wings share the middle phase.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxCrown"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxWingLeft", "HitBoxWingRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxCore"}, 1)};
    // Comes last so that the check sees the behaviour with its parts and phases in place.
    behavior->CheckTemplate("Enemies/Nox");
}

// A band that grows along its +x axis from the boss: the picture and the collider both start at the
// object's origin, so the 12-long scale reaches toward the ship only.
void BuildNoxRing(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->setSize({1, 0.25f});
    // Half the length of the unit box, so it spans x from 0 to 1, and a scale of 12 stretches it
    // from 0 to 12. A centred box would grow from -6 to 6 and reach behind the boss as well.
    collider->setOffset({0.5f, 0});
    // Moved by the same 0.5 as the collider, to keep picture and hit area together when the root
    // is scaled.
    GameObject* band = ShipTemplateParts::Child(root, "Band", {0.5f, 0, 0});
    auto* ring = root.AddComponent<NoxBullet>();
    ring->spriteRenderer = ShipTemplateParts::AddSprite(*band, "nox_ring", "EnemyBullet");
}
} // namespace

void RegisterNoxTemplate() {
    RegisterEffect("BlackHole_Meteor_Transform", kViolet, 0.3f, kNoxChargeTime);
    engine::Templates::Register("Prefabs/Enemies/Nox", BuildNox);
    engine::Templates::Register("Prefabs/Bullets/BossBullet/NoxRing", BuildNoxRing);
}
