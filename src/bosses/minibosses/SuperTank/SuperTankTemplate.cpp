/*
 * Builds the SuperTank prefab in code and registers the builder. The root gets the body, the
 * behaviour with its single phase, the main gun, the laser and a hidden warning line, and the
 * behaviour is handed references to the parts it drives. The laser hangs on a pivot of its own, so
 * the behaviour can turn the beam without turning the tank.
 */
#include "bosses/minibosses/SuperTank/SuperTankTemplate.h"

#include "arena/LaserBeam.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MiniBossRoutines.h"
#include "bosses/minibosses/SuperTank/SuperTank.h"
#include "bosses/minibosses/SuperTank/SuperTankBehavior.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/shots/LinearLockOnShot.h"

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
// The laser clip the tank holds while its beam is out.
constexpr float kLaserClip = 0.6f;
constexpr float kLockBulletSpeed = 3.5f; // until the scaling row sets it
constexpr float kLaserWidth = 0.4f;
constexpr float kLaserDamagePerSecond = 40;
const engine::Color kSuperTankMuzzle{0.85f, 0.9f, 0.3f, 1};
const engine::Color kBeam{1, 0.3f, 0.2f, 1};
const engine::Color kLaserWarning{1, 1, 1, 0.6f};
const engine::Color kBlastWarning{1, 0.35f, 0.25f, 0.8f};

engine::LineRenderer* AddLine(GameObject& object, engine::Color color, float width) {
    return ShipTemplateParts::AddLine(object, color, width, "EnemyBullet");
}

LaserBeam* BuildLaser(GameObject& root, SuperTankBehavior& behavior) {
    GameObject* pivot = ShipTemplateParts::Child(root, "spGun", {0, -0.3f, 0});
    behavior.spGun = pivot->transform();
    // Turned to fire down, and out of the body's own hit box: the beam runs along its up axis.
    GameObject* beam = ShipTemplateParts::Child(*pivot, "Laser", {0, -0.8f, 0});
    // Half a turn points the up axis down, so a pivot at 0 degrees fires straight down, the
    // direction AimAngle measures from. At rest the beam starts 0.3 + 0.8 = 1.1 below the root.
    beam->transform()->setLocalRotationZ(180);
    auto* laser = beam->AddComponent<LaserBeam>();
    laser->lineRenderer = AddLine(*beam, kBeam, kLaserWidth);
    laser->laserWarningRenderer = AddLine(*ShipTemplateParts::Child(*beam, "Warning"), kLaserWarning, 0.5f);
    GameObject* glow = ShipTemplateParts::Child(*beam, "Glow");
    ShipTemplateParts::AddSprite(*glow, "elite_laser_glow", "Effect");
    GameObject* hit = ShipTemplateParts::Child(*beam, "Hit");
    ShipTemplateParts::AddSprite(*hit, "elite_laser_glow", "Effect");
    laser->glowEffect = glow->transform();
    laser->hitEffect = hit->transform();
    // The same constant as the drawn line, so the beam's set width and its picture stay equal when
    // one is changed.
    laser->laserWidth = kLaserWidth;
    laser->damagePerSecond = kLaserDamagePerSecond;
    // The mask holds the Ship layer alone, which leaves the tank's own side out of what the beam
    // looks for.
    laser->collideMask = engine::LayerMask::GetMask({"Ship"});
    return laser;
}

void BuildSuperTank(GameObject& root) {
    // Action1 is the clip AttackLazer asks for as action number 1 and leaves through
    // ExitActionLoop.
    Body(root, "miniboss_supertank", Animator({{"Action1", kLaserClip, true, {}}}));
    root.AddComponent<SuperTank>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<SuperTankBehavior>();
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.9f, 1.3f});
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));

    auto* gun =
        Gun<engine::LinearLockOnShot>(root, "MainGun", {0, -0.8f, 0}, "EnemyBullet", kSuperTankMuzzle);
    gun->bulletNum = 3;
    gun->bulletSpeed = kLockBulletSpeed;
    gun->nextLineDelay = 0.1f;
    // Relies on the gun's first child being its muzzle burst; a child placed ahead of it would
    // break this lookup.
    behavior->paticalGun = gun->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
    // BuildLaser also sets behavior.spGun, so the pivot and the laser are linked by this one call.
    behavior->lazerGun = BuildLaser(root, *behavior);

    GameObject* warning = ShipTemplateParts::Child(root, "AoeWarning");
    behavior->aoeWarning = AddLine(*warning, kBlastWarning, MiniBossRoutines::kWarningWidth);
    // Inactive from the start, so no warning line shows before the first blast.
    warning->SetActive(false);
    behavior->CheckTemplate("Enemies/SuperTank");
}
} // namespace

void RegisterSuperTankTemplate() {
    engine::Templates::Register("Prefabs/Enemies/SuperTank", BuildSuperTank);
}
