/*
 * Builds the SuperShooter prefab in code and registers the builder under its prefab path. The
 * builder puts body, hit box and behaviour on the root, then hangs two guns, one muzzle flash and
 * the warning line on it. The phase refers to its hit box and guns by the same strings that name
 * them here, so a rename has to be made in both places.
 */
#include "bosses/minibosses/SuperShooter/SuperShooterTemplate.h"

#include "arena/ShipTemplateParts.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/SuperShooter/SuperShooter.h"
#include "bosses/minibosses/SuperShooter/SuperShooterBehavior.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/LinearLockOnShot.h"
#include "engine/shots/NWayLockOnShot.h"

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
const engine::Color kSuperShooterMuzzle{0.6f, 1, 0.55f, 1};

void BuildSuperShooter(GameObject& root) {
    Body(root, "miniboss_supershooter", Animator({}));
    root.AddComponent<SuperShooter>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<SuperShooterBehavior>();
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.8f, 1.3f});
    // "HitBox" here is the name given to the box one line up; the phase knows it only by that
    // string.
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));
    behavior->phases.back().phaseGuns = {"LinerLockShooter", "BundleShooter"};

    // A burst shot is a quick aimed pair; a bundle is four fans of five, one after another.
    auto* lockOn = Gun<engine::LinearLockOnShot>(root, "LinerLockShooter", {0, -0.7f, 0}, "EnemyBullet",
                                                 kSuperShooterMuzzle);
    lockOn->bulletNum = 2;
    lockOn->bulletSpeed = 4;
    lockOn->nextLineDelay = 0.06f;
    auto* bundle =
        Gun<engine::NWayLockOnShot>(root, "BundleShooter", {0, -0.7f, 0}, "EnemyBullet", kSuperShooterMuzzle);
    bundle->bulletNum = 4;
    bundle->wayNum = 5;
    // Neighbouring ways stand 14 degrees apart, so a full five-way fan spans 4 x 14 = 56 degrees.
    bundle->betweenAngle = 14;
    bundle->bulletSpeed = 3;
    bundle->nextLineDelay = 0.35f;
    // Both guns sit at this same offset, so one flash serves whichever of them fires.
    GameObject* flash = ShipTemplateParts::Child(root, "ShootFlash", {0, -0.7f, 0});
    behavior->particalShootGun = ShipTemplateParts::AddBurst(*flash, kSuperShooterMuzzle, 0.25f, false);
    behavior->aoeWarning = WarningLine(root, "supershooter_warning", {0, -0.6f, 0});
    behavior->CheckTemplate("Enemies/SuperShooter");
}
} // namespace

void RegisterSuperShooterTemplate() {
    engine::Templates::Register("Prefabs/Enemies/SuperShooter", BuildSuperShooter);
}
