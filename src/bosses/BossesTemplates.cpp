/*
 * Builds the mini-boss and projectile prefabs and registers them by path, together with the
 * explosion effects and the bosses that have a registering function of their own. A mini-boss
 * builder goes from the body and its behavior to hit boxes, phases and guns or other parts, and
 * ends with the behavior's CheckTemplate. Parts are tied together by plain strings: a phase names
 * its hit boxes and a gun names its bullet, so a name changed in one place has to be changed in
 * the other.
 */
#include "bosses/BossesTemplates.h"

#include "arena/EventAniCatcher.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/Angel/AngelTemplate.h"
#include "bosses/Cyclops/CyclopsTemplate.h"
#include "bosses/DarkValiant/DarkValiantTemplate.h"
#include "bosses/Diptera/DipteraTemplate.h"
#include "bosses/Fulguros/FulgurosTemplate.h"
#include "bosses/Golem/GolemTemplate.h"
#include "bosses/Gravox/GravoxTemplate.h"
#include "bosses/MegaSaw/MegaSawTemplate.h"
#include "bosses/Nox/NoxTemplate.h"
#include "bosses/Olipedra/OlipedraTemplate.h"
#include "bosses/Overlord/OverlordTemplate.h"
#include "bosses/Roach/RoachTemplate.h"
#include "bosses/Vision/VisionTemplate.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"
#include "bosses/minibosses/Coral/BubbleBullet.h"
#include "bosses/minibosses/Coral/Coral.h"
#include "bosses/minibosses/Coral/CoralBehavior.h"
#include "bosses/minibosses/Coral/CoralBullet.h"
#include "bosses/minibosses/Coral/EggBullet.h"
#include "bosses/minibosses/ExplodeZone.h"
#include "bosses/minibosses/Magbolt/Magbolt.h"
#include "bosses/minibosses/Magbolt/MagboltBehavior.h"
#include "bosses/minibosses/Magbolt/MagboltBullet.h"
#include "bosses/minibosses/Magbolt/MagboltStone.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/RazorBall/RazorBall.h"
#include "bosses/minibosses/RazorBall/RazorBallBehavior.h"
#include "bosses/minibosses/Rocketeer/RocketeerTemplate.h"
#include "bosses/minibosses/SuperDiver/SuperDiverTemplate.h"
#include "bosses/minibosses/SuperShooter/SuperShooterTemplate.h"
#include "bosses/minibosses/SuperTank/SuperTankTemplate.h"
#include "bosses/minibosses/Unarmed/NewMiniBoss.h"
#include "bosses/minibosses/Unarmed/NewMiniBossBihavior.h"
#include "bosses/minibosses/Yellow/MiniBossYellow.h"
#include "bosses/minibosses/Yellow/MiniBossYellowAnimCatcher.h"
#include "bosses/minibosses/Yellow/MiniBossYellowBihavior.h"
#include "bosses/minibosses/Yellow/MiniBossYellowBullet.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/shots/CircleShot.h"
#include "engine/shots/LinearShot.h"
#include "engine/shots/NWayShot.h"
#include "engine/shots/RandomSpreadShot.h"

#include <memory>
#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
// The name an effect is registered under, and the look passed on to RegisterEffect. A further
// effect needs only another row in kEffects.
struct EffectLook {
    const char* name;
    engine::Color color;
    float size;
    float duration;
};
// Boss and mini-boss explosions as bursts of dots: orange deaths, a white phase flash, small sparks
// where a part breaks, the Yellow's shards bursting yellow.
const EffectLook kEffects[] = {
    {"BossExplode_Die1", {1, 0.55f, 0.1f, 1}, 0.5f, 1.2f},
    {"BossExplode_Die2", {1, 0.85f, 0.3f, 1}, 0.7f, 1.5f},
    {"BossExplode_Object", {1, 0.7f, 0.2f, 1}, 0.3f, 0.6f},
    {"BossExplode_Phase", {1, 1, 1, 1}, 0.4f, 1},
    {"Miniboss_Die", {1, 0.5f, 0.2f, 1}, 0.45f, 1},
    {"MiniBoss_Die1", {1, 0.55f, 0.15f, 1}, 0.45f, 1},
    {"MiniBoss_Die2", {1, 0.8f, 0.25f, 1}, 0.6f, 1.2f},
    {"MiniBossYellow_Shard_Destroy", {1, 0.92f, 0.2f, 1}, 0.15f, 0.4f},
};

// Gives the body its own (switched-off) collider, as every boss body expects from its template.
template <typename Body> Body* AddBody(GameObject& root) {
    auto* body = root.AddComponent<Body>();
    // GetComponent finds only what is already on the root, so the builders call Body before
    // AddBody; the other way round the field would be null.
    body->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    return body;
}

constexpr float kYellowSwing = 2.2f;
// The attack clip that raises the shard burst half-way through.
constexpr float kYellowShardClip = 1;
constexpr float kYellowShardEvent = 0.5f;
const engine::Color kYellowMuzzle{1, 0.9f, 0.3f, 1};

void BuildYellow(GameObject& root) {
    // The "Attack1" clip carries the event "ShootAttack3": the first name is a clip slot, the
    // second an event, and their numbers do not have to agree.
    GameObject* model =
        Body(root, "miniboss_yellow",
             Animator({{"Attack1", kYellowShardClip, false, {Event(kYellowShardEvent, "ShootAttack3")}},
                       {"Attack2", 1.5f, false, {}},
                       {"Attack3", 0.5f, false, {}},
                       {"Attack4", 0.5f, false, {}},
                       {"Attack5", 1, false, {}}}));
    AddBody<MiniBossYellow>(root);
    auto* behavior = root.AddComponent<MiniBossYellowBihavior>();
    // The catcher sits on the model, whose clip raises the event, while the behavior is on the
    // root, so the catcher has to be given a pointer to it.
    model->AddComponent<MiniBossYellowAnimCatcher>()->behavior = behavior;
    root.AddComponent<BossMovement>()->swingX = kYellowSwing;
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.8f, 1.2f});
    // The string in the list must be the name given to HitBox just above, as it is all that links
    // the phase to that part.
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));

    auto* middle = Gun<engine::NWayShot>(root, "GunMiddle", {0, -0.7f, 0}, "EnemyBullet", kYellowMuzzle);
    // A seven-way fan that is aimed. The angle between its ways is not set here and stays at the
    // shot's default.
    middle->wayNum = 7;
    middle->bulletSpeed = 3;
    middle->aiming = true;
    behavior->attackGunMiddle = middle;
    // Builds the two side guns as mirror images at x -0.85 and 0.85, so that a change to one also
    // reaches the other.
    for (bool left : {true, false}) {
        auto* side = Gun<engine::NWayShot>(root, left ? "GunLeft" : "GunRight",
                                           {left ? -0.85f : 0.85f, -0.4f, 0}, "EnemyBullet", kYellowMuzzle);
        // Five ways set 12 degrees apart make a fan 48 degrees wide.
        side->wayNum = 5;
        side->betweenAngle = 12;
        side->bulletSpeed = 2.6f;
        (left ? behavior->attackGunLeft : behavior->attackGunRight) = side;
    }
    // `field` is a pointer to a member of the behavior, which lets one loop build the three guns
    // and still store each in its own place.
    struct ShardGun {
        const char* name;
        engine::Vector3 at;
        float angle;
        float range;
        const char* bullet;
        engine::Ref<engine::BaseShot> MiniBossYellowBihavior::*field;
    };
    // 135 and 225 lie 45 degrees to either side of 180, so the left and right guns mirror each
    // other. The top gun faces the opposite way, 0, over a wider range and with the second kind of
    // shard.
    const ShardGun shardGuns[] = {
        {"GunShardLeft",
         {-0.8f, 0, 0},
         135,
         90,
         "MiniBossYellowShard",
         &MiniBossYellowBihavior::attackGunShardLeft},
        {"GunShardRight",
         {0.8f, 0, 0},
         225,
         90,
         "MiniBossYellowShard",
         &MiniBossYellowBihavior::attackGunShardRight},
        {"GunShardTop",
         {0, 0.5f, 0},
         0,
         150,
         "MiniBossYellowShard2",
         &MiniBossYellowBihavior::attackGunShardTop},
    };
    for (const ShardGun& g : shardGuns) {
        auto* gun = Gun<engine::RandomSpreadShot>(root, g.name, g.at, g.bullet, kYellowMuzzle);
        gun->angle = g.angle;
        gun->randomRange = g.range;
        // Speeds are drawn between these two limits, so shards of one burst drift apart as they
        // fly.
        gun->randomSpeedMin = 2.5f;
        gun->randomSpeedMax = 4;
        gun->nextLineDelay = 0.04f;
        behavior->*g.field = gun;
    }
    // Called last, when the parts and fields above are in place; anything added after it would
    // escape the check.
    behavior->CheckTemplate("Enemies/Yellow");
}

// Makes either kind of Yellow shard: the look and the 0.22 square collider are shared, and only
// the component differs. Shard must have a boxCollider2D member, which is pointed at the collider
// made here.
template <typename Shard> void BuildShard(GameObject& root, const char* sprite) {
    root.setTag("Bullet");
    // BossHitBoxBase reacts to the tag "Bullet" without asking who fired, so the tag alone does
    // not mark the shard as an enemy's; the layer does.
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, sprite, "EnemyBullet");
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->setSize({0.22f, 0.22f});
    root.AddComponent<Shard>()->boxCollider2D = collider;
}

// The ball bounces at no less than 30 degrees off an edge.
constexpr float kRazorMinBounce = 30;
const engine::Color kRazorTrail{1, 0.45f, 0.25f, 0.8f};

void BuildRazorBall(GameObject& root) {
    Body(root, "miniboss_razorball", Animator({{"Attack1", 1, true, {}}}));
    AddBody<RazorBall>(root);
    auto* behavior = root.AddComponent<RazorBallBehavior>();
    // The value is in degrees, whatever the field's name suggests.
    behavior->minBounceRad = kRazorMinBounce;
    // The blades are a child of their own, so the behavior can turn or hide them through objBody
    // without touching the root and its colliders.
    GameObject* blades = ShipTemplateParts::Child(root, "Blades");
    ShipTemplateParts::AddSprite(*blades, "miniboss_razorball_blades", "Enemy", 1);
    behavior->objBody = blades;
    // One trail on each side of the centre, both kept in the behavior's list so that it can reach
    // them later.
    for (float x : {-0.5f, 0.5f}) {
        GameObject* trail = ShipTemplateParts::Child(root, "Trail", {x, 0, 0});
        ShipTemplateParts::AddTrail(*trail, kRazorTrail, 0.5f)->setSortingLayerName("Enemy");
        behavior->arrTrailRender.push_back(trail);
    }
    // The shell's circle is the ball's reach; the core inside it is the second part to break.
    auto* shell = HitBox<MiniBossHitBox>(root, "hitBoxShell", {0, 0, 0}, {1, 0});
    // A hit box with a box collider would leave cirCollider null, so the {1, 0} size above has to
    // stay one for which HitBox makes a circle.
    behavior->cirCollider = shell->GetComponent<engine::CircleCollider2D>();
    HitBox<MiniBossHitBox>(root, "hitBoxBody", {0, 0, 0}, {0.6f, 0.6f});
    // Each part carries the body's whole health, so the shell's share of it starts at 1 and the stage
    // poll switches at half of it.
    behavior->phases.push_back(MakePhase<MiniBossPhase>(200, {"hitBoxShell", "hitBoxBody"}, 1));
    // The three directions are 120 degrees apart and so divide the circle evenly. Each gun's three
    // ways, 15 degrees apart, cover 30 degrees, which leaves gaps of 90 between the fans.
    const float angles[] = {180, 60, 300};
    for (int i = 0; i < 3; ++i) {
        // These guns are not stored in a field of the behavior here, so their names, "gun1" to
        // "gun3", are what tells them apart.
        auto* gun = Gun<engine::NWayShot>(root, "gun" + std::to_string(i + 1), {0, 0, 0}, "EnemyBullet",
                                          {1, 0.6f, 0.3f, 1});
        gun->angle = angles[i];
        gun->wayNum = 3;
        gun->bulletNum = 3;
        gun->betweenAngle = 15;
        gun->bulletSpeed = 3;
    }
    behavior->CheckTemplate("Enemies/RazorBall");
}

constexpr float kMagboltSwing = 1.8f;
constexpr float kGatherTime = 0.5f;
constexpr float kDispartTime = 0.4f;

void BuildMagbolt(GameObject& root) {
    Body(root, "miniboss_magbolt", Animator({}));
    AddBody<Magbolt>(root);
    auto* behavior = root.AddComponent<MagboltBehavior>();
    root.AddComponent<BossMovement>()->swingX = kMagboltSwing;
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.4f, 1.2f});
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));
    // The container starts without children: the stones are a prefab of their own, made by
    // BuildMagboltStone.
    behavior->stoneContainer = ShipTemplateParts::Child(root, "Stones")->transform();
    behavior->CheckTemplate("Enemies/Magbolt");
}

// A stone shows up with its gather clip as it is switched on and vanishes through its dispart clip.
std::shared_ptr<const engine::AnimatorController> StoneAnimator() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->clips["Gather"] = {"Gather", kGatherTime, false, {}};
        c->clips["Dispart"] = {"Dispart", kDispartTime, false, {}};
        c->states = {{"Gather", "Gather", 1}, {"Dispart", "Dispart", 1}};
        c->defaultState = "Gather";
        // The trigger has to be declared under the same name that the transition below tests, or
        // nothing would lead to "Dispart".
        c->parameters.push_back({"Disappear", engine::AnimatorParameterType::Trigger, 0});
        c->transitions = {{"", "Dispart", {{"Disappear", engine::AnimatorCondition::Mode::If, 0}}, false, 1}};
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// Makes a stone that carries three different guns, each in its own field, so that the behavior of
// a stone can vary without needing more prefabs.
void BuildMagboltStone(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "magbolt_stone", "EnemyBullet", 1);
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.45f, 0.45f});
    auto* stone = root.AddComponent<MagboltStone>();
    stone->animator = root.AddComponent<engine::Animator>(StoneAnimator());
    // Both clips are taken from the animator's own controller, so the times the stone reads, 0.5 s
    // and 0.4 s, are those that are played. `at` throws on a misspelt name where [] could not be
    // used on the const map.
    stone->gatherClip = StoneAnimator()->clips.at("Gather");
    stone->dispartClip = StoneAnimator()->clips.at("Dispart");
    GameObject* charge = ShipTemplateParts::Child(root, "Charge");
    ShipTemplateParts::AddSprite(*charge, "magbolt_charge", "EnemyBullet", 2);
    // Switched off in the template, so a new stone does not show its charge until something turns
    // it on.
    charge->SetActive(false);
    stone->chargeEffect = charge;
    const engine::Color muzzle{0.6f, 0.65f, 1, 1};
    // Three bullets of equal speed, aimed, with no random spread.
    auto* lockOn = Gun<engine::LinearShot>(root, "LockOn", {}, "MagboltBullet", muzzle);
    lockOn->bulletNum = 3;
    lockOn->bulletSpeed = 3;
    lockOn->aiming = true;
    stone->lockOnShot = lockOn;
    // Five bullets within a range of 40 degrees. Their speeds differ between 2 and 3.5, so the
    // burst loosens on its way.
    auto* spread = Gun<engine::RandomSpreadShot>(root, "Spread", {}, "MagboltBullet", muzzle);
    spread->bulletNum = 5;
    spread->randomRange = 40;
    spread->randomSpeedMin = 2;
    spread->randomSpeedMax = 3.5f;
    spread->nextLineDelay = 0.05f;
    spread->aiming = true;
    stone->spreadShot = spread;
    // Twelve bullets around the full circle are 30 degrees apart, so there is no need to aim this
    // one.
    auto* circle = Gun<engine::CircleShot>(root, "Circle", {}, "MagboltBullet", muzzle);
    circle->bulletNum = 12;
    circle->bulletSpeed = 3.5f;
    stone->circleShot = circle;
}

void BuildMagboltBullet(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
    // The sprite is on a child and the collider on the root, so the picture can be turned without
    // turning the collider.
    GameObject* sprite = ShipTemplateParts::Child(root, "Sprite");
    ShipTemplateParts::AddSprite(*sprite, "magbolt_bullet", "EnemyBullet");
    root.AddComponent<MagboltBullet>()->sprite = sprite->transform();
}

// The egg-throw clip lets the egg go half-way through.
constexpr float kCoralThrowClip = 1;
constexpr float kCoralThrowEvent = 0.5f;
const engine::Color kCoralMuzzle{0.5f, 1, 0.9f, 1};

void BuildCoral(GameObject& root) {
    GameObject* model =
        Body(root, "miniboss_coral",
             Animator({{"Action1", kCoralThrowClip, false, {Event(kCoralThrowEvent, "Action1")}},
                       {"Action2", 0.8f, false, {}}}));
    // Placed on the model because the throw clip's "Action1" event is raised there.
    model->AddComponent<EventAniCatcher>();
    AddBody<Coral>(root);
    auto* behavior = root.AddComponent<CoralBehavior>();
    HitBox<MiniBossHitBox>(root, "HitBox", {0, 0, 0}, {1.8f, 1.2f});
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBox"}, 1));
    // Four muzzles 0.6 apart and symmetrical about the centre.
    const float muzzleX[] = {-0.9f, -0.3f, 0.3f, 0.9f};
    for (int j = 0; j < 4; ++j) {
        GameObject* muzzle =
            ShipTemplateParts::Child(root, "Muzzle" + std::to_string(j), {muzzleX[j], -0.5f, 0});
        // The muzzle and its flash are added in the same pass, so index j means the same muzzle in
        // pointShooting and fx_shooting. Adding to just one of the lists would shift the pairs.
        behavior->pointShooting.push_back(muzzle->transform());
        behavior->fx_shooting.push_back(ShipTemplateParts::AddBurst(*muzzle, kCoralMuzzle, 0.2f, false));
    }
    behavior->bubblePoint = ShipTemplateParts::Child(root, "BubblePoint", {0, -0.7f, 0})->transform();
    // Set at the same place as BubblePoint, so the charge shows where that point is; if one is
    // moved, the other should follow.
    GameObject* charge = ShipTemplateParts::Child(root, "EggCharge", {0, -0.7f, 0});
    ShipTemplateParts::AddSprite(*charge, "coral_egg_charge", "Enemy", 3);
    charge->SetActive(false);
    behavior->fx_bubble = charge;
    behavior->CheckTemplate("Enemies/Coral");
}

// Shared by the Coral's projectiles. `size` is the side of the square collider and does not scale
// the sprite. Shot must have the member bullletExplodeName, spelled just so.
template <typename Shot> void BuildCoralShot(GameObject& root, const char* sprite, float size) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, sprite, "EnemyBullet");
    root.AddComponent<engine::BoxCollider2D>()->setSize({size, size});
    root.AddComponent<Shot>()->bullletExplodeName = "EnemyBulletExplode";
}

constexpr float kExplodeZoneRadius = 0.9f;

// The zone is tagged and layered like a bullet although it has no sprite on its root: what is seen
// are two children, a warning ring and a blast, both switched off here and handed to the zone to
// show in their turn.
void BuildExplodeZone(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    auto* zone = root.AddComponent<ExplodeZone>();
    // The circle's radius of 0.9 is set apart from the two pictures, so a change to it does not
    // resize the ring that warns of it.
    auto* collider = root.AddComponent<engine::CircleCollider2D>();
    collider->setRadius(kExplodeZoneRadius);
    zone->circleCollider = collider;
    GameObject* ring = ShipTemplateParts::Child(root, "WarningRing");
    ShipTemplateParts::AddSprite(*ring, "explode_zone_ring", "Effect");
    ring->SetActive(false);
    zone->warningRing = ring;
    GameObject* blast = ShipTemplateParts::Child(root, "Explosion");
    ShipTemplateParts::AddSprite(*blast, "explode_zone_blast", "Effect", 1);
    // The burst is added to the blast object itself, so it is switched on and off together with
    // the blast's sprite.
    ShipTemplateParts::AddBurst(*blast, {1, 0.6f, 0.2f, 1}, 0.3f, true);
    blast->SetActive(false);
    zone->explodeEffect = blast;
}

constexpr float kUnarmedSwing = 1.8f;

void BuildUnarmed(GameObject& root) {
    Body(root, "miniboss_unarmed", Animator({}));
    AddBody<NewMiniBoss>(root);
    auto* behavior = root.AddComponent<NewMiniBossBihavior>();
    root.AddComponent<BossMovement>()->swingX = kUnarmedSwing;
    // The core reaches from x -0.6 to 0.6 and the side boxes from 0.7 to 1.3 on either side, so
    // the three do not overlap.
    HitBox<MiniBossHitBox>(root, "HitBoxCore", {0, 0, 0}, {1.2f, 1.0f});
    HitBox<MiniBossHitBox>(root, "HitBoxLeft", {-1, 0.2f, 0}, {0.6f, 0.6f});
    HitBox<MiniBossHitBox>(root, "HitBoxRight", {1, 0.2f, 0}, {0.6f, 0.6f});
    // The three parts belong to a single phase; a hit box missing from this list would not be tied
    // to it.
    behavior->phases.push_back(MakePhase<MiniBossPhase>(100, {"HitBoxCore", "HitBoxLeft", "HitBoxRight"}, 1));
    behavior->CheckTemplate("Enemies/Unarmed");
}
} // namespace

void RegisterBossesTemplates() {
    // The effects are registered from the table, so their names need no further calls here.
    for (const EffectLook& effect : kEffects)
        RegisterEffect(effect.name, effect.color, effect.size, effect.duration);
    engine::Templates::Register("Prefabs/Enemies/Yellow", BuildYellow);
    engine::Templates::Register("Prefabs/Enemies/Unarmed", BuildUnarmed);
    engine::Templates::Register("Prefabs/Enemies/RazorBall", BuildRazorBall);
    engine::Templates::Register("Prefabs/Enemies/Magbolt", BuildMagbolt);
    engine::Templates::Register("Prefabs/Enemies/Coral", BuildCoral);
    // These functions register the prefabs of the bosses that are built elsewhere; a new boss of
    // that kind needs its own call here.
    RegisterDipteraTemplate();
    RegisterNoxTemplate();
    RegisterMegaSawTemplate();
    RegisterGolemTemplate();
    RegisterOverlordTemplate();
    RegisterSuperTankTemplate();
    RegisterRocketeerTemplate();
    RegisterSuperDiverTemplate();
    RegisterSuperShooterTemplate();
    RegisterRoachTemplate();
    RegisterFulgurosTemplate();
    RegisterAngelTemplate();
    RegisterDarkValiantTemplate();
    RegisterVisionTemplate();
    RegisterCyclopsTemplate();
    RegisterOlipedraTemplate();
    RegisterGravoxTemplate();
    engine::Templates::Register("Prefabs/Bullets/ExplodeZone", BuildExplodeZone);
    // The lambda supplies the sprite and the size, as a registered builder is given only the root.
    engine::Templates::Register("Prefabs/Bullets/BossBullet/CoralBullet", [](GameObject& root) {
        BuildCoralShot<CoralBullet>(root, "coral_bullet", 0.2f);
    });
    engine::Templates::Register("Prefabs/Bullets/BossBullet/BubbleBullet", [](GameObject& root) {
        BuildCoralShot<BubbleBullet>(root, "coral_bubble", 0.3f);
    });
    engine::Templates::Register("Prefabs/Bullets/BossBullet/EggBullet", [](GameObject& root) {
        BuildCoralShot<EggBullet>(root, "coral_egg", 0.4f);
        // The component was added by the call before, so it is there to be fetched. The name must
        // match the last part of the path registered next, which is the shard the egg refers to.
        root.GetComponent<EggBullet>()->bulletEgg = "CoralEggShard";
    });
    // The egg's shard is an ordinary CoralBullet with its own sprite and a slightly smaller
    // collider, 0.18 against 0.2.
    engine::Templates::Register("Prefabs/Bullets/BossBullet/CoralEggShard", [](GameObject& root) {
        BuildCoralShot<CoralBullet>(root, "coral_egg_shard", 0.18f);
    });
    engine::Templates::Register("Prefabs/Bullets/BossBullet/MagboltStone", BuildMagboltStone);
    // This path has no "BossBullet" part, unlike the stone's. The stone's three guns ask for the
    // bullet by its last part, "MagboltBullet".
    engine::Templates::Register("Prefabs/Bullets/MagboltBullet", BuildMagboltBullet);
    // Fired by the Yellow's left and right shard guns.
    engine::Templates::Register("Prefabs/Bullets/MiniBossYellowShard", [](GameObject& root) {
        BuildShard<MiniBossYellowBullet>(root, "miniboss_yellow_shard");
    });
    // Fired by the Yellow's top shard gun. It looks the same as the other shard and differs in its
    // component alone.
    engine::Templates::Register("Prefabs/Bullets/MiniBossYellowShard2", [](GameObject& root) {
        BuildShard<MiniBossYellowBullet2>(root, "miniboss_yellow_shard");
    });
}
