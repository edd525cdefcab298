/*
 * Builds the Golem, its two bullets and the warning line in code, and registers each builder under
 * the path by which it is spawned. Strings tie the parts together: guns name their bullets, phases
 * name their hit boxes and clip events name the attack to raise, so a rename has to be made at
 * both ends. The boss builder makes the model first, then the guns and groups, then the hit boxes
 * and the phases that refer to them, and runs its template check last, on the finished object.
 */
#include "bosses/Golem/GolemTemplate.h"

#include "arena/EventAniCatcher.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/Golem/Golem.h"
#include "bosses/Golem/GolemBehavior.h"
#include "bosses/Golem/GolemMeteor.h"
#include "bosses/Golem/GolemShockWave.h"
#include "bosses/Golem/GroupShooter.h"
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/BossMovement.h"
#include "bosses/framework/BossTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/shots/NWayShot.h"
#include "engine/shots/RandomAimingShot.h"
#include "engine/shots/RandomSpreadShot.h"

#include <string>

using engine::GameObject;
using namespace BossTemplateParts;

namespace {
constexpr float kGolemSwing = 1.4f;
// Each attack clip raises its attack at the blow, well inside the shortest wait after it (2 s).
constexpr float kAttackClip = 1;
constexpr float kBlow = 0.5f;
constexpr float kRoarClip = 1.2f;
constexpr float kRoarBlow = 0.6f;
const engine::Color kRockDust{0.8f, 0.6f, 0.4f, 1};
const engine::Color kGolemWarning{1, 0.35f, 0.2f, 0.8f};

// Each of the four attack clips carries one event at its midpoint: 0.5 s into the 1 s clips and
// 0.6 s into the 1.2 s roar. A clip without its event would play but fire nothing, since the phase
// routines leave the firing to the event.
std::shared_ptr<const engine::AnimatorController> GolemAnimator() {
    return Animator({{"Action1", 1, true, {}},
                     {"Stunned", 1, true, {}},
                     {"Attack1", kAttackClip, false, {Event(kBlow, "LeftHandAttack")}},
                     {"Attack2", kAttackClip, false, {Event(kBlow, "RightHandAttack")}},
                     {"Attack3", kRoarClip, false, {Event(kRoarBlow, "StartMiddleAttack")}},
                     {"Attack4", kAttackClip, false, {Event(kBlow, "StartClapAttack")}}});
}

// A hand's aimed throw of rocks; the scaling sets its count and acceleration.
engine::BaseShot* HandGun(GameObject& root, const char* name, float x) {
    // The two hands differ just in name and in the sign of x, so a change made here keeps them
    // matched.
    auto* gun = Gun<engine::RandomAimingShot>(root, name, {x, -0.4f, 0}, "GolemMeteor", kRockDust);
    gun->bulletNum = 10;
    gun->randomRange = 50;
    gun->randomSpeedMin = 2.5f;
    gun->randomSpeedMax = 4;
    gun->nextLineDelay = 0.05f;
    return gun;
}

// A group of four rock showers side by side, each leaning a little further out; the clap fires one
// per volley, the least used first.
void UpperGroup(GameObject& root, const char* name, float x, int firstShooter, float lean) {
    GameObject* object = ShipTemplateParts::Child(root, name, {x, 0.9f, 0});
    auto* group = object->AddComponent<GroupShooter>();
    for (int i = 0; i < 4; ++i) {
        // Numbering starts at 11 on the left and 21 on the right, so the eight names, Shooter11 to
        // Shooter14 and Shooter21 to Shooter24, stay distinct and each shot can be picked out by
        // name.
        const std::string shotName = "Shooter" + std::to_string(firstShooter + i);
        // Subtracting 1.5 centres the row on the group: the four shots stand at -0.45, -0.15, 0.15
        // and 0.45.
        auto* shot = Gun<engine::RandomSpreadShot>(*object, shotName, {(i - 1.5f) * 0.3f, 0, 0},
                                                   "GolemMeteor", kRockDust);
        // Counting from i + 1 gives even the first shot a lean. With -8 the left group gets 172,
        // 164, 156 and 148; with 8 the right group mirrors it with 188, 196, 204 and 212.
        shot->angle = 180 + lean * static_cast<float>(i + 1);
        shot->bulletNum = 3;
        shot->randomRange = 40;
        shot->randomSpeedMin = 2.5f;
        shot->randomSpeedMax = 4;
        shot->nextLineDelay = 0.08f;
        group->childsShooter.emplace_back(shot);
    }
}

// The roar: three fans of shock waves, each volley from the next.
void MiddleGroup(GameObject& root) {
    GameObject* object = ShipTemplateParts::Child(root, "middleShooter", {0, -0.7f, 0});
    auto* group = object->AddComponent<GroupShooter>();
    // The group fires the earliest child among those with equal counts, so with no child busy the
    // volleys run 180, 165, 195 and then start over. The 15 degree shifts are half the 30 degrees
    // between ways, which puts the later fans' waves off the lines of the first.
    const float angles[] = {180, 165, 195};
    for (int i = 0; i < 3; ++i) {
        auto* wave = Gun<engine::NWayShot>(*object, "MiddleWave" + std::to_string(i + 1), {},
                                           "GolemShockWave", kRockDust);
        wave->angle = angles[i];
        wave->bulletNum = 1;
        wave->wayNum = 3;
        wave->betweenAngle = 30;
        wave->bulletSpeed = 9;
        group->childsShooter.emplace_back(wave);
    }
}

void BuildGolem(GameObject& root) {
    GameObject* model = Body(root, "boss_golem", GolemAnimator());
    // The relay sits on the animated model, where the clip events are raised, and reaches the
    // behaviour on the root, its parent.
    model->AddComponent<EventAniCatcher>();
    // The collider is looked up on the root, so whatever adds it has to run before this line; Body
    // therefore stays first.
    root.AddComponent<Golem>()->boxCollider = root.GetComponent<engine::BoxCollider2D>();
    auto* behavior = root.AddComponent<GolemBehavior>();
    root.AddComponent<BossMovement>()->swingX = kGolemSwing;

    // The lists hold the guns themselves, so a hand event can fire its gun without a lookup by
    // name.
    behavior->leftHandShots = {HandGun(root, "LRandomSpreadShot", -1.5f)};
    behavior->rightHandShots = {HandGun(root, "RRandomSpreadShot", 1.5f)};
    UpperGroup(root, "leftUpShooter", -1.2f, 11, -8);
    UpperGroup(root, "rightUpShooter", 1.2f, 21, 8);
    MiddleGroup(root);

    // The hands go first, then the chest, then the head.
    HitBox<BossHitBox>(root, "HitBoxHandLeft", {-1.5f, -0.2f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxHandRight", {1.5f, -0.2f, 0}, {0.9f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxChest", {0, -0.1f, 0}, {1.2f, 0.9f});
    HitBox<BossHitBox>(root, "HitBoxHead", {0, 0.8f, 0}, {0.8f, 0.6f});
    // These names must match the hit boxes made just above. The first phase lists both hands, the
    // other two a single box each.
    behavior->phases = {MakePhase<MobPhase>(30, {"HitBoxHandLeft", "HitBoxHandRight"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxChest"}, 1),
                        MakePhase<MobPhase>(35, {"HitBoxHead"}, 1)};
    // Broken hands and a cracked chest stay marked for the rest of the fight.
    const engine::Vector3 cracks[] = {{-1.5f, -0.2f, 0}, {1.5f, -0.2f, 0}, {0, -0.1f, 0}};
    // Entries 0 and 1 lie on the hands and go to the first phase; entry 2 lies on the chest and
    // goes to the second. The positions repeat those of the hit boxes, so moving a box means
    // moving its crack too.
    for (int i = 0; i < 3; ++i) {
        GameObject* crack = ShipTemplateParts::Child(root, "Crack", cracks[i]);
        ShipTemplateParts::AddSprite(*crack, "golem_crack", "Enemy", 3);
        behavior->phases[i < 2 ? 0 : 1].damagedParts.push_back({crack->transform(), {crack}});
    }
    behavior->CheckTemplate("Enemies/Golem");
}

void BuildMeteor(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.3f});
    // The image is a child so that it can spin while the collider on the root does not. The size
    // draw scales the root and so affects both.
    GameObject* stone = ShipTemplateParts::Child(root, "Stone");
    ShipTemplateParts::AddSprite(*stone, "golem_meteor", "EnemyBullet");
    auto* meteor = root.AddComponent<GolemMeteor>();
    // Upper bounds are excluded: sizes run from 0.8 to 1.2 and spins from -240 to 240 degrees a
    // second, turning either way.
    meteor->randomRange = {8, 13};
    meteor->rotateRange = {-240, 241};
    meteor->stone = stone->transform();
}

void BuildShockWave(GameObject& root) {
    root.setTag("Bullet");
    root.setLayer(ShipTemplateParts::Layer("EnemyBullet"));
    ShipTemplateParts::AddSprite(root, "golem_shockwave", "EnemyBullet");
    // Sprite and collider share the root, so the ring's growth scales both: the box goes from 0.27
    // by 0.12 at scale 0.3 to about 1.4 by 0.62 at 1.55.
    root.AddComponent<engine::BoxCollider2D>()->setSize({0.9f, 0.4f});
    root.AddComponent<GolemShockWave>()->isRandomScale = true;
}

// Just the look is set here; the group that takes a line sets its points, width and sorting order.
void BuildWarningLine(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->setColor(kGolemWarning);
    line->setSortingLayerName("Effect");
}
} // namespace

void RegisterGolemTemplate() {
    // The end of each path is the short name used by its caller: the guns ask for "GolemMeteor"
    // and "GolemShockWave", the groups for "WarningLine" under "Effects/".
    engine::Templates::Register("Prefabs/Enemies/Golem", BuildGolem);
    engine::Templates::Register("Prefabs/Bullets/GolemMeteor", BuildMeteor);
    engine::Templates::Register("Prefabs/Bullets/GolemShockWave", BuildShockWave);
    engine::Templates::Register("Prefabs/Effects/WarningLine", BuildWarningLine);
}
