/*
 * Builds the pieces that boss templates are put together from: the animator controller, the body,
 * hit boxes, guns, warning lines, lasers and effects. The object builders hang named children
 * under a given root and return what the caller goes on to configure. Hit boxes and guns take two
 * steps: the object is built first, then a Finish function fills in the component the caller put
 * on it. The order of a hit box's children is a contract, since FinishHitBox and
 * BossHitBoxBase::Awake find them by index.
 */
#include "bosses/framework/BossTemplateParts.h"

#include "arena/LaserBeam.h"
#include "arena/ShipTemplateParts.h"
#include "bosses/framework/BossHitBoxBase.h"
#include "enemies/BaseEnemy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shots/BaseShot.h"

using engine::GameObject;
using ShipTemplateParts::AddSprite;
using ShipTemplateParts::Child;

namespace BossTemplateParts {

namespace {
constexpr float kBarHeight = 0.65f; // above a hit box's centre
// Where the shapes of a boss are drawn: body, its parts, their flashes and bars.
constexpr int kBodyOrder = 0;
// Flashes draw over the body at 0, and bars over both.
constexpr int kFlashOrder = 2;
constexpr int kBarOrder = 4;

using ConditionMode = engine::AnimatorCondition::Mode;

// Adds `count` numbered states, each with its way in and its way back to Idle. For "Attack" and 5
// these are Attack1 to Attack5; Attack3 is entered from any state when "Attack" is set and
// "AttackIndex" equals 3. Numbering starts at 1, so index 0 matches none of them.
void AddTriggeredStates(engine::AnimatorController& c, const char* kind, const char* index, const char* loop,
                        int count) {
    for (int i = 1; i <= count; ++i) {
        const std::string state = std::string(kind) + std::to_string(i);
        // A clip the caller gave for this slot is kept, which is why Animator fills in the clips
        // before calling this.
        if (!c.clips.contains(state))
            c.clips[state] = {state, 1, false, {}};
        c.states.push_back({state, state, 1});
        c.transitions.push_back(
            {"",
             state,
             {{kind, ConditionMode::If, 0}, {index, ConditionMode::Equals, static_cast<float>(i)}},
             false,
             1});
        // A looping attack or action holds its state until the body ends the loop.
        c.transitions.push_back({state, "Idle", {{loop, ConditionMode::IfNot, 0}}, true, 1});
    }
}
} // namespace

std::shared_ptr<const engine::AnimatorController> Animator(const std::vector<Clip>& clips) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->clips["Idle"] = {"Idle", 1, true, {}};
    c->clips["Flying"] = {"Flying", 1, true, {}};
    c->clips["Stunned"] = {"Stunned", 1, true, {}};
    c->clips["Dead"] = {"Dead", 1, false, {}};
    // Runs after the defaults, so a caller's clip for "Idle" or "Dead" replaces the default one.
    // When two clips name the same slot, the later one wins.
    for (const Clip& clip : clips)
        c->clips[clip.slot] = {clip.slot, clip.length, clip.loop, clip.events};
    // Assigned, not appended: this has to come before AddTriggeredStates, or its states would be
    // lost.
    c->states = {
        {"Idle", "Idle", 1}, {"Flying", "Flying", 1}, {"Stunned", "Stunned", 1}, {"Dead", "Dead", 1}};
    c->defaultState = "Idle";
    BaseEnemy::AddAnimatorParameters(*c);
    // Also an assignment, so it too must precede AddTriggeredStates. "Die" stands ahead of "Stun",
    // so death wins when both are set. BossOverrideAnimator searches this list for the transition
    // from any state to "Stunned", so changing those names there moves its insertion point.
    c->transitions = {
        {"", "Dead", {{"Die", ConditionMode::If, 0}}, false, 1},
        {"", "Stunned", {{"Stun", ConditionMode::If, 0}}, false, 1},
        {"Stunned", "Idle", {{"Stunned", ConditionMode::IfNot, 0}}, false, 1},
        {"Idle", "Flying", {{"Flying", ConditionMode::If, 0}}, false, 1},
        {"Flying", "Idle", {{"Flying", ConditionMode::IfNot, 0}}, false, 1},
    };
    AddTriggeredStates(*c, "Attack", "AttackIndex", "AttackLoop", 5);
    AddTriggeredStates(*c, "Action", "ActionIndex", "ActionLoop", 3);
    return c;
}

// The collider, tag and layer go on the root, while the sprite and the animator go on the "Model"
// child. That child is what is returned, not the root.
GameObject* Body(GameObject& root, const std::string& sprite,
                 std::shared_ptr<const engine::AnimatorController> animator) {
    root.setTag("Enemy");
    root.setLayer(ShipTemplateParts::Layer("Enemy"));
    root.AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    GameObject* model = Child(root, "Model");
    AddSprite(*model, sprite, "Enemy", kBodyOrder);
    model->AddComponent<engine::Animator>(std::move(animator));
    return model;
}

GameObject* HitBoxObject(GameObject& root, const std::string& name, engine::Vector3 localPosition,
                         engine::Vector2 size) {
    GameObject* box = Child(root, name, localPosition);
    box->setTag("Enemy");
    box->setLayer(ShipTemplateParts::Layer("Enemy"));
    // A height of 0 asks for a circle with size.x as its radius: {1.5, 0} gives radius 1.5, {1.5,
    // 1} a box of that size.
    if (size.y > 0)
        box->AddComponent<engine::BoxCollider2D>()->setSize(size);
    else
        box->AddComponent<engine::CircleCollider2D>()->setRadius(size.x);
    // BossHitBoxBase::Awake looks this up; without it SetSimulated does nothing and simulated()
    // stays false.
    box->AddComponent<engine::Rigidbody2D>();
    // Must be created before the flash: the bar is read as child 0 of the box, and the flash as
    // child 1.
    GameObject* bar = Child(*box, "HealthBar", {0, kBarHeight, 0});
    AddSprite(*bar, "boss_health_back", "Enemy", kBarOrder);
    // Has to be the bar's first child, because Awake takes that one as healthFill.
    GameObject* fill = Child(*bar, "Fill");
    // One above the bar's back, so the fill is drawn over it.
    AddSprite(*fill, "boss_health_fill", "Enemy", kBarOrder + 1);
    GameObject* flash = Child(*box, "Flash");
    AddSprite(*flash, "boss_hit_flash", "Enemy", kFlashOrder)
        ->transform()
        ->setLocalScale({size.x, size.y, 1});
    return box;
}

// Expects a hit box on an object made by HitBoxObject. Call it once, before the hit box's Start,
// which goes through hitRenderers to find the flash; a second call would list the same renderer
// twice.
void FinishHitBox(BossHitBoxBase& hitBox, HitBoxType type) {
    hitBox.hitBoxType = type;
    hitBox.vulnerablePart = hitBox.transform();
    // Child 1 is the flash, after the health bar.
    GameObject* flash = hitBox.transform()->GetChild(1)->gameObject();
    hitBox.hitRenderers.push_back(flash->GetComponent<engine::SpriteRenderer>());
}

GameObject* GunObject(GameObject& root, const std::string& name, engine::Vector3 localPosition,
                      engine::Color muzzle) {
    // The gun itself has no sprite; its muzzle flash sits on a child, so it follows the gun.
    GameObject* gun = Child(root, name, localPosition);
    GameObject* flash = Child(*gun, "Muzzle");
    ShipTemplateParts::AddBurst(*flash, muzzle, 0.2f, false);
    return gun;
}

void FinishGun(engine::BaseShot& gun, const std::string& bullet) {
    gun.bulletName = bullet;
}

engine::LineRenderer* WarningLine(GameObject& root, const std::string& sprite,
                                  engine::Vector3 localPosition) {
    GameObject* object = Child(root, "AoeWarning", localPosition);
    auto* line = object->AddComponent<engine::LineRenderer>();
    // The sprite lends its colour alone; the line does not draw it.
    line->setColor(engine::SpriteCatalogue::Get(sprite).color);
    line->setSortingLayerName("Effect");
    line->setPositionCount(2);
    // Hidden from the start, so whoever shows the warning has to activate the object, not just set
    // its two points.
    object->SetActive(false);
    return line;
}

namespace {
const engine::Color kLaserWarning{1, 1, 1, 0.6f};
constexpr float kLaserWarningWidth = 0.5f;

// Shared by the beam and its warning, so both have two points and lie on the same sorting layer.
engine::LineRenderer* AddBeamLine(GameObject& object, engine::Color color, float width) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->setColor(color);
    line->setWidth(width);
    line->setSortingLayerName("EnemyBullet");
    line->setPositionCount(2);
    return line;
}
} // namespace

// The beam's line sits on the laser object itself; the warning, the glow and the hit mark are
// children and so take on its position and half turn.
LaserBeam* Laser(GameObject& root, const std::string& name, engine::Vector3 localPosition, engine::Color beam,
                 float width) {
    GameObject* object = Child(root, name, localPosition);
    // The beam runs along the laser's up axis.
    object->transform()->setLocalRotationZ(180);
    auto* laser = object->AddComponent<LaserBeam>();
    // The same width goes to the component and to the drawn line, so the two start out equal;
    // change them together.
    laser->laserWidth = width;
    laser->lineRenderer = AddBeamLine(*object, beam, width);
    laser->laserWarningRenderer = AddBeamLine(*Child(*object, "Warning"), kLaserWarning, kLaserWarningWidth);
    GameObject* glow = Child(*object, "Glow");
    AddSprite(*glow, "boss_laser_glow", "Effect");
    GameObject* hit = Child(*object, "Hit");
    AddSprite(*hit, "boss_laser_glow", "Effect");
    laser->glowEffect = glow->transform();
    laser->hitEffect = hit->transform();
    // Limits the laser's collision mask to the ship's layer.
    laser->collideMask = engine::LayerMask::GetMask({"Ship"});
    return laser;
}

engine::AnimationEvent Event(float time, std::string function) {
    engine::AnimationEvent event;
    event.time = time;
    event.function = std::move(function);
    return event;
}

// Registers a builder under the prefab path, so "Boom" becomes "Prefabs/Effects/Boom"; nothing is
// created yet. Colour, size and duration are captured by value because the builder can run long
// after this call has returned.
void RegisterEffect(const std::string& name, engine::Color color, float size, float duration) {
    engine::Templates::Register("Prefabs/Effects/" + name, [color, size, duration](GameObject& root) {
        auto* burst = ShipTemplateParts::AddBurst(root, color, size, true);
        // These override what AddBurst set up, so they must follow it.
        burst->duration = duration;
        burst->rateOverTime = 40;
        burst->startLifetime = 0.5f;
    });
}

} // namespace BossTemplateParts
