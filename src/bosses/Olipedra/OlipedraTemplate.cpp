/*
 * Builds the Olipedra prefab: the body with its animator, the movement, the guns, the side lasers
 * and the hit boxes with their phases. Guns and muzzle effects reach the behaviour by their place
 * in its lists and hit boxes reach the phases by name, so the order and the names used here have
 * to agree with what OlipedraBehaviour and the phases expect.
 */
#include "bosses/Olipedra/OlipedraTemplate.h"

#include "arena/LaserBeam.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/Olipedra/Olipedra.h"
#include "bosses/Olipedra/OlipedraBehaviour.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/LinearShot.h"
#include "engine/shots/RandomSpreadShot.h"

#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kOlipedraSwing = 1.5f;
// Equal to the behaviour's own stun time of 2 s. Change the two together.
constexpr float kOlipedraStunClip = 2;
constexpr float kLaserClip = 0.6f;
constexpr float kOlipedraLaserWidth = 0.3f;
// The spread guns along the underside; the spread attack fires the last, in the middle.
constexpr float kSpreadX[4] = {-0.9f, -0.45f, 0.45f, 0};
constexpr float kSpreadRange = 70;
const engine::Color kOlipedraMuzzle{1, 0.4f, 0.7f, 1};
const engine::Color kBeam{1, 0.3f, 0.8f, 1};

// Takes the gun's first child to be its muzzle effect and does not check that there is one, so it
// may only be given guns that come from Gun.
engine::ParticleSystem* OlipedraMuzzleOf(engine::BaseShot* gun) {
    return gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
}

void BuildOlipedraGuns(GameObject& root, OlipedraBehaviour& behavior) {
    for (int i = 0; i < 4; ++i) {
        auto* spread = Gun<engine::RandomSpreadShot>(root, "SpreadShot" + std::to_string(i),
                                                     {kSpreadX[i], -0.7f, 0}, "EnemyBullet", kOlipedraMuzzle);
        // The behaviour draws one speed per burst.
        spread->useRandomSpeed = false;
        spread->randomRange = kSpreadRange;
        spread->nextLineDelay = 0.02f;
        behavior.attackGunMiddle.push_back(spread);
    }
    // Entry 3 is the middle gun at x = 0, the one the spread attack fires. Reordering kSpreadX or
    // the pushes would put the flash on a gun that stays silent.
    behavior.particleSystemAttack1 = OlipedraMuzzleOf(behavior.attackGunMiddle[3]);
    // Left is index 0 and right is index 1 in both lists, because the behaviour plays muzzle i
    // together with gun i.
    for (int i = 0; i < 2; ++i) {
        auto* straight =
            Gun<engine::LinearShot>(root, i == 0 ? "StraightShotLeft" : "StraightShotRight",
                                    {i == 0 ? -0.6f : 0.6f, -0.8f, 0}, "EnemyBullet", kOlipedraMuzzle);
        straight->bulletNum = 1;
        behavior.attackGuns.push_back(straight);
        behavior.particleSystemAttack2[static_cast<size_t>(i)] = OlipedraMuzzleOf(straight);
    }
}

void BuildOlipedra(GameObject& root) {
    Body(root, "boss_olipedra",
         Animator({{"Stunned", kOlipedraStunClip, true, {}},
                   {"Dead", 1, false, {}},
                   {"Action1", kLaserClip, true, {}}}));
    // Needs the box collider on the root already, so Body comes first.
    root.AddComponent<Olipedra>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<OlipedraBehaviour>();
    root.AddComponent<BossMovement>()->swingX = kOlipedraSwing;
    BuildOlipedraGuns(root, *behavior);
    behavior->leftLazer = Laser(root, "LeftLazer", {-1.3f, -0.6f, 0}, kBeam, kOlipedraLaserWidth);
    behavior->rightLazer = Laser(root, "RightLazer", {1.3f, -0.6f, 0}, kBeam, kOlipedraLaserWidth);

    // The forelegs go first, then the head, then the tail behind it: a part stops shots while it stands,
    // so the one in front is fought before the one it hides.
    HitBox<BossHitBox>(root, "HitBoxLegLeft", {-1.2f, 0, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxLegRight", {1.2f, 0, 0}, {0.8f, 0.8f});
    HitBox<BossHitBox>(root, "HitBoxTail", {0, 0.6f, 0}, {1.0f, 0.6f});
    // Spans y from -0.7 to 0.1, below the tail's 0.3 to 0.9 and equally wide, so shots from below
    // meet the head first. The legs begin at x = 0.8 on either side, clear of both.
    HitBox<BossHitBox>(root, "HitBoxHead", {0, -0.3f, 0}, {1.0f, 0.8f});
    // Each name must match a hit box made above.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxLegLeft", "HitBoxLegRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxTail"}, 1)};
    // One scorch mark for each leg, at the x of its hit box. This has to follow the assignment to
    // phases, which creates the entry the marks are added to.
    for (float x : {-1.2f, 1.2f}) {
        GameObject* scorch = ShipTemplateParts::Child(root, "LegScorch", {x, 0, 0});
        ShipTemplateParts::AddSprite(*scorch, "boss_scorch", "Enemy", 3);
        behavior->phases[0].damagedParts.push_back({scorch->transform(), {scorch}});
    }
    behavior->CheckTemplate("Enemies/Olipedra");
}
} // namespace

void RegisterOlipedraTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Olipedra", BuildOlipedra);
}
