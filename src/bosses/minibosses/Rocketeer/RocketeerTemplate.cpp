/*
 * Builds the Rocketeer and its two missiles in code and registers each builder under a prefab
 * path. The clips time the attacks: their events name a function and in most cases a launcher
 * number, the catcher on the model holds the behavior, and missileSpawnPoints gives that behavior
 * the launcher transforms. Names link the parts, so the hit box, the burst and the prefab paths
 * must match wherever they are used again.
 */
#include "bosses/minibosses/Rocketeer/RocketeerTemplate.h"

#include "arena/Seeking.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/Rocketeer/CurveMissile.h"
#include "bosses/minibosses/Rocketeer/Rocketeer.h"
#include "bosses/minibosses/Rocketeer/RocketeerAnimCatcher.h"
#include "bosses/minibosses/Rocketeer/RocketeerBehavior.h"
#include "bosses/minibosses/Rocketeer/RocketeerHomingMissile.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/LinearLockOnShot.h"

#include <string>
#include <vector>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kSwing = 1.8f;
// The rocket clip: both launchers at once, then one each, then the salvo's end.
constexpr float kRocketeerRocketClipLength = 1.1f;
// The looping homing clip lets a missile go every 0.2 s, from alternate launchers.
constexpr float kRocketeerHomingClipLength = 1.2f;
// The events fall at 0.1, 0.3, 0.5, 0.7, 0.9 and 1.1 s. The clip restarts at 1.2 s, so the next
// one comes at 1.3 s and the spacing holds across the seam. An even count also keeps the launchers
// alternating there, 1 then 0.
constexpr int kHomingEvents = 6;
constexpr float kHomingSpeed = 4.5f;
// Both missile builders set this as their explosion name, and RegisterRocketeerTemplate registers
// the effect under it.
constexpr const char* kBurst = "RocketeerMissileExplode";
const engine::Color kRocketeerMuzzle{1, 0.45f, 0.6f, 1};
const engine::Color kRocketTrail{1, 0.6f, 0.3f, 0.8f};
const engine::Color kRocketeerMissileTrail{1, 0.4f, 0.7f, 0.7f};

// The launcher number travels in intParameter: 0 is the left one and 1 the right, as in
// missileSpawnPoints.
engine::AnimationEvent LauncherEvent(float time, const char* function, int launcher) {
    engine::AnimationEvent event = Event(time, function);
    event.intParameter = launcher;
    return event;
}

std::vector<Clip> AttackClips() {
    Clip rockets{"Attack1",
                 kRocketeerRocketClipLength,
                 false,
                 {Event(0.3f, "ShootBothAoe"), LauncherEvent(0.6f, "ShootAoeRocket", 0),
                  LauncherEvent(0.8f, "ShootAoeRocket", 1), Event(1.0f, "Attack2Finish")}};
    Clip homing{"Attack2", kRocketeerHomingClipLength, true, {}};
    for (int i = 0; i < kHomingEvents; ++i)
        homing.events.push_back(
            LauncherEvent(0.1f + 0.2f * static_cast<float>(i), "ShootHomingMissile", i % 2));
    return {rockets, homing};
}

void BuildRocketeer(GameObject& root) {
    GameObject* model = Body(root, "miniboss_rocketeer", Animator(AttackClips()));
    root.AddComponent<Rocketeer>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<RocketeerBehavior>();
    // The catcher sits on the model while the behavior is on the root, so it is given the pointer
    // here.
    model->AddComponent<RocketeerAnimCatcher>()->behavior = behavior;
    root.AddComponent<BossMovement>()->swingX = kSwing;
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.8f, 1.3f});
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));
    // side mirrors the x offsets and the tilt: the right gun sits at x 0.7 with its launcher
    // turned by -30 degrees, the left gun at -0.7 with +30.
    for (bool right : {true, false}) {
        const float side = right ? 1.f : -1.f;
        auto* gun = Gun<engine::LinearLockOnShot>(root, right ? "GunR" : "GunL", {side * 0.7f, -0.6f, 0},
                                                  "EnemyBullet", kRocketeerMuzzle);
        gun->bulletNum = 3;
        gun->bulletSpeed = 3.5f;
        gun->nextLineDelay = 0.15f;
        // The launchers on the shoulders, tilted outwards: a rocket leaves up and away before it
        // bends down onto its mark.
        GameObject* launcher =
            ShipTemplateParts::Child(root, right ? "Launcher1" : "Launcher0", {side * 0.6f, 0.4f, 0});
        launcher->transform()->setLocalRotationZ(-side * 30);
        // The right side comes first and writes slot 1, so both slots must exist by then; on the
        // second pass the size is already 2.
        behavior->missileSpawnPoints.resize(2);
        behavior->missileSpawnPoints[right ? 1 : 0] = launcher->transform();
    }
    // Comes last, once the phase, the guns and the launchers are attached.
    behavior->CheckTemplate("Enemies/Rocketeer");
}

// A shot of the Rocketeer's: tag, layer, look and collider.
void ShotBody(GameObject& root, const char* sprite, engine::Vector2 size) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, sprite, "EnemyBullet", 1);
    root.AddComponent<engine::BoxCollider2D>()->setSize(size);
}

engine::TrailRenderer* EnemyTrail(GameObject& root, engine::Color color, float width) {
    engine::TrailRenderer* trail = ShipTemplateParts::AddTrail(root, color, width);
    trail->setSortingLayerName("EnemyBullet");
    return trail;
}

void BuildRocket(GameObject& root) {
    // Long along +x, the axis that points along its flight.
    ShotBody(root, "rocketeer_rocket", {0.36f, 0.16f});
    auto* rocket = root.AddComponent<CurveMissile>();
    rocket->trail = EnemyTrail(root, kRocketTrail, 0.14f);
    rocket->bullletExplodeName = kBurst;
}

void BuildRocketeerHomingMissile(GameObject& root) {
    ShotBody(root, "rocketeer_homing", {0.22f, 0.22f});
    // LowerTurnRate hands its falling rate to the seeker, so the missile needs this component to
    // steer.
    root.AddComponent<Seeking>();
    auto* missile = root.AddComponent<RocketeerHomingMissile>();
    missile->trail = EnemyTrail(root, kRocketeerMissileTrail, 0.1f);
    // Of the flight values only the speed is set here; the turn rates keep their class defaults
    // until a launcher calls SetNormalRotateSpeed.
    missile->speed = kHomingSpeed;
    missile->bullletExplodeName = kBurst;
}
} // namespace

void RegisterRocketeerTemplate() {
    engine::Templates::Register("Prefabs/Enemies/Rocketeer", BuildRocketeer);
    engine::Templates::Register("Prefabs/Bullets/RocketeerMissile", BuildRocket);
    // The spelling is part of the key: a spawn has to ask for exactly this name.
    engine::Templates::Register("Prefabs/Bullets/RocketeerHomingMissle", BuildRocketeerHomingMissile);
    RegisterEffect(kBurst, {1, 0.55f, 0.3f, 1}, 0.25f, 0.6f);
}
