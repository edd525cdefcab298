/*
 * Runs an enemy's body from pool to pool. SetPreference finds the animator once, then Init and
 * SetProp ready the body for each use, and it takes contacts only while on screen. A bullet's
 * damage goes through TakeHit, and the hit that empties the health spawns the explosion and
 * reports to the match, while a body that drifts too low asks the match to remove it. Die then
 * clears the flags that the flash and bob routines share with the rest of the class, so the next
 * use starts from rest.
 */
#include "enemies/BaseEnemy.h"

#include "arena/Bullet.h"
#include "arena/MatchFace.h"
#include "arena/ShipFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/MobBehaviorDifficult.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/content/DifficultScaling.h"
#include "data/content/Enemy.h"
#include "data/types/PlayEvents.h"
#include "enemies/Attack.h"
#include "enemies/Dive.h"
#include "enemies/Stalk.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kEnemyExplodeParkDelay = 1.5f;
constexpr float kFloatRemoveMargin = 1.5f;
constexpr float kBobReturnTime = 0.2f;

// The attack and action triggers are one pattern over two sets of parameter names.
struct TriggerNames {
    const char* loop;
    const char* index;
    const char* sub;
    const char* main;
};
// The behaviour component a record's Dive, Stalk or Shoot adds to the body; none for every other
// kind (the wave engine's own behaviours, and the dives the enemies' moves use themselves).
EnemyBehavior* AddBehaviorComponent(BehaviorType kind, engine::GameObject& body) {
    switch (kind) {
    case BehaviorType::Dive:
        return body.AddComponent<Dive>();
    case BehaviorType::Stalk:
        return body.AddComponent<Stalk>();
    case BehaviorType::Shoot:
        return body.AddComponent<Attack>();
    default:
        return nullptr;
    }
}

constexpr TriggerNames kAttack{"AttackLoop", "AttackIndex", "SubAttack", "Attack"};
constexpr TriggerNames kAction{"ActionLoop", "ActionIndex", "SubAction", "Action"};

// HasEnd and HasStart are shared by both name sets, so the latest call decides them for attacks
// and actions alike.
void Trigger(engine::Animator* animator, const TriggerNames& names, int index, bool looping,
             bool hasFinishAnimation, bool hasStartAnimation) {
    if (!animator)
        return;
    animator->SetBool(names.loop, looping);
    animator->SetBool("HasEnd", hasFinishAnimation);
    animator->SetBool("HasStart", hasStartAnimation);
    animator->SetInteger(names.index, index);
    animator->SetTrigger(names.sub);
    animator->SetTrigger(names.main);
}
} // namespace

bool BaseEnemy::isFree() const {
    // One busy component is enough, for example an Attack still cooling down; a component that no
    // longer exists is skipped.
    for (const auto& [kind, behavior] : behaviors)
        if (behavior && !behavior->isFree())
            return false;
    return !isDoingSomething;
}

void BaseEnemy::Awake() {
    mytransform = transform();
    // Worked out once per object: a MinY of -5 gives a limit of -6.5, so the body is well past the
    // edge when it is removed.
    minY = Static::MinY() - kFloatRemoveMargin;
}

void BaseEnemy::Start() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
}

void BaseEnemy::OnTriggerEnter2D(engine::Collider2D* other) {
    // Off screen, bullets and the ship pass through without effect.
    if (inScreen)
        HandleContact(other);
}

void BaseEnemy::HandleContact(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Bullet")) {
        if (Bullet* bullet = hit->GetComponent<Bullet>()) {
            // Read before the bullet handles its hit, so nothing the bullet does then can change
            // what the body loses.
            float bulletDamage = bullet->damage;
            bullet->HitEnemy(this);
            TakeDamage(bulletDamage);
        }
    } else if (hit->CompareTag("Ship")) {
        if (MatchFace* match = MatchFace::Current(); match && match->PlayerShipFace())
            match->PlayerShipFace()->ShipGetHit();
    }
}

void BaseEnemy::Update() {
    if (!isFloating)
        return;
    mytransform->Translate({0, -floatSpeed * engine::Time::deltaTime(), 0});
    if (mytransform->position().y < minY) {
        // Cleared before the match is asked, so the removal is requested once and not again on the
        // next frame. The false marks it as a removal, not a kill.
        isFloating = false;
        if (MatchFace* match = MatchFace::Current())
            match->RemoveEnemy(this, false);
    }
}

// Animation starts with the first sight of the body, since SetPreference and Init leave the
// animator off.
void BaseEnemy::OnBecameVisible() {
    if (animator)
        animator->setEnabled(true);
    inScreen = true;
}

void BaseEnemy::OnBecameInvisible() {
    // The animator stays on here; RestModel or the next Init switches it off.
    inScreen = false;
}

void BaseEnemy::ActionEnd(ActionArgs args) {
    // A dive cut short while the scene closes has nobody left to tell.
    if (IsAction(args, ActionType::Dive) && EventDispatcher::HasInstance())
        EventDispatcherExtension::PostEvent(this, EventID::DIVE_END, this);
}

bool BaseEnemy::TakeHit(float damage) {
    // Two hits in one physics step reach a body that the first one killed: it is already out of
    // play, so it neither explodes nor reports its kill a second time.
    if (health.CurrentHealth() <= 0)
        return false;
    // Flash and sound come before the damage, so the killing hit has them too.
    HitFlash();
    if (InGameSound* sound = InGameSound::Instance())
        sound->MiniBossGetHit();
    return health.TakeDamage(damage);
}

void BaseEnemy::TakeDamage(float damage) {
    // With a health of 10 and two hits of 6, the first ends here and the second goes on to the
    // explosion.
    if (!TakeHit(damage))
        return;
    Pooling* pool = Pooling::Instance();
    engine::GameObject* effect =
        pool->SpawnObject(explodeEffectName, mytransform->position(), true, "Effects/");
    pool->ReturnObject(explodeEffectName, effect, kEnemyExplodeParkDelay);
    // The match hears of the death before the listeners of EnemyShotDown do.
    if (MatchFace* match = MatchFace::Current())
        match->EnemyDie(this);
    EventDispatcher::Publish(EnemyShotDown{});
}

void BaseEnemy::MakeShotsAhead() const {
    // Uses the bullet name as it stands at this call, so a body with another bullet must have its
    // name set by then.
    Pooling::Instance()->PrefillShot(bulletName, kShotsAhead);
}

void BaseEnemy::Init(const Enemy& enemy, const EnemySlot& /*enemySlot*/) {
    if (animator)
        animator->setEnabled(false);
    enemyType = enemy.enemyType;
    // Other kinds get no flash from here; while flashRenderer is null, HitFlash does nothing.
    if (enemyType != EnemyType::Creep && enemyType != EnemyType::Elite)
        return;
    // The wave engine prepares a body while it is switched off, so the flash counts as active when its
    // own object is.
    for (engine::SpriteRenderer* sprite :
         gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The first enabled match wins and starts at alpha 0, because HitFlash takes a visible
        // flash for one still fading.
        if (sprite->enabled() && sprite->gameObject()->activeSelf() &&
            sprite->gameObject()->name() == "Flash") {
            flashRenderer = sprite;
            SetFlashAlpha(0);
            return;
        }
    }
}

void BaseEnemy::SetPreference() {
    // The pool loader may call this on a body it made switched off, before Awake has run.
    engine::Transform* body = transform();
    // A body without a model gets a null animator, which the animation methods accept: they do
    // nothing or return 0 or an empty name.
    animator = body->childCount() > 0 ? body->GetChild(0)->GetComponent<engine::Animator>() : nullptr;
    if (animator)
        animator->setEnabled(false);
}

// Readies the body for one use with full health. The flash and bob flags are not touched here; Die
// has to clear them when the previous use ends.
void BaseEnemy::SetProp(const Enemy& enemy, const MobBehaviorDifficult& difficult, const EnemySlot& es,
                        const DifficultScaling& difficultScaling) {
    enemyType = enemy.enemyType;
    health.SetHealth(enemy.baseHP);
    health.SetMaxHealth(enemy.baseHP);
    atEndPoint = false;
    goldCarry = 0;
    // A scaling speed of 2 and a difficulty factor of 1.5 give 3.
    bulletSpeed = difficultScaling.bulletSpeed * difficult.bulletSpeed;
    enemySlot = EnemySlot::Copy(es);
    isFloating = false;
    // A body parked in the middle of a swap kept its busy flag; reused, it starts free.
    isDoingSomething = false;
    AddBehaviors(enemy);
}

// These names must match, letter for letter, the ones in kAttack, kAction, Trigger and
// PlayAnimationState. A parameter newly set there has to be added here as well.
void BaseEnemy::AddAnimatorParameters(engine::AnimatorController& controller) {
    using Type = engine::AnimatorParameterType;
    for (const char* name : {"Dead", "Stunned", "Flying", "AttackLoop", "ActionLoop", "HasEnd", "HasStart"})
        controller.parameters.push_back({name, Type::Bool, 0});
    for (const char* name : {"AnimIndex", "AttackIndex", "ActionIndex"})
        controller.parameters.push_back({name, Type::Int, 0});
    for (const char* name : {"Die", "Stun", "SubAttack", "Attack", "SubAction", "Action"})
        controller.parameters.push_back({name, Type::Trigger, 0});
}

void BaseEnemy::AddBehaviors(const Enemy& enemy) {
    for (BehaviorType kind : enemy.behaviors) {
        // Guards against a second component of the same kind, whether the record repeats it or the
        // pooled body has it from an earlier use. Kinds from earlier uses stay even when the new
        // record lacks them.
        if (behaviors.contains(kind))
            continue;
        if (EnemyBehavior* behavior = AddBehaviorComponent(kind, *gameObject()))
            behaviors[kind] = behavior;
    }
}

void BaseEnemy::ReassignMobBevior(const MobBehaviorDifficult& mobDifficult,
                                  const DifficultScaling& difficultScaling, float bulletSpeedMod) {
    // Computed afresh from the factors, not from the current speed, so repeated calls do not add
    // up: 2, 1.5 and a modifier of 1.2 give 3.6 each time.
    bulletSpeed = difficultScaling.bulletSpeed * mobDifficult.bulletSpeed * bulletSpeedMod;
}

void BaseEnemy::Die(bool /*killed*/) {
    isBobing = false;
    // A bob still running sees both flags when it next resumes, and then eases the model back to
    // height 0.
    backToZero = true;
    if (flashRenderer)
        SetFlashAlpha(0);
    isFloating = false;
    // Lets a reused body flash again even if its last FlashRoutine never reached its end.
    flashing = false;
}

void BaseEnemy::Floating(float speed) {
    // Update does the moving from the next call on; a positive speed is downward, in units per
    // second.
    isFloating = true;
    floatSpeed = speed;
}

void BaseEnemy::HitFlash() {
    // A fade under way is left to finish, so rapid hits do not hold the flash at its peak.
    if (!flashRenderer || flashing || FlashAlpha() > 0 || !gameObject()->activeInHierarchy())
        return;
    SetFlashAlpha(maxFlashAlpha);
    flashing = true;
    StartRoutine(FlashRoutine());
}

// The fade counts rendered frames, not time, as the hit flash always has.
engine::Routine BaseEnemy::FlashRoutine() {
    // In proportion to the peak, so the fade takes the same number of frames whatever
    // maxFlashAlpha is. With a fixed step of 0.02 and a peak of 1 it loses 0.2 per frame and is
    // gone in about five.
    const float step = engine::Time::fixedDeltaTime() * 10 * maxFlashAlpha;
    SetFlashAlpha(FlashAlpha() - step);
    co_await engine::NextFrame{};
    // The renderer may be destroyed during a wait, so it is tested again after each one.
    while (flashRenderer && FlashAlpha() > 0) {
        SetFlashAlpha(FlashAlpha() - step);
        co_await engine::NextFrame{};
    }
    // The last step can end below 0; this brings it back to exactly 0.
    if (flashRenderer)
        SetFlashAlpha(0);
    flashing = false;
}

// Uses flashRenderer unchecked, as FlashAlpha does, so callers make sure first that there is one.
void BaseEnemy::SetFlashAlpha(float alpha) {
    flashRenderer->color.a = alpha;
}

float BaseEnemy::FlashAlpha() const {
    return flashRenderer->color.a;
}

// A stop only sets flags, and BobRoutine acts on them when it next resumes. A start during a
// running bob changes nothing but backToZero, so a second routine does not move the same model.
void BaseEnemy::Bob(bool start, bool toZero) {
    backToZero = toZero;
    if (!start) {
        isBobing = false;
        return;
    }
    if (isBobing || mytransform->childCount() == 0)
        return;
    isBobing = true;
    StartRoutine(BobRoutine());
}

// The model eases in and out of its turns: within the outer half of each side the speed changes by
// a = bobSpeed² / bobOffset, so across a band of offset / 2 it gains or loses exactly bobSpeed.
engine::Routine BaseEnemy::BobRoutine() {
    // Held as a Ref so that a model destroyed during a wait shows as null.
    engine::Ref<engine::Transform> model = mytransform->GetChild(0);
    const float offset = bobOffset;
    float speed = bobSpeed;
    // With the defaults 0.55 and 0.125 this is 2.42. Over the outer band of 0.0625 the squared
    // speed changes by 2 * 2.42 * 0.0625 = 0.3025, which is 0.55 squared, so the model comes to
    // rest just at the limit.
    const float a = speed / (offset / speed);
    bool movingUp = false;
    while (true) {
        const float dt = engine::Time::deltaTime();
        engine::Vector3 local = model->localPosition();
        float y = local.y + (movingUp ? speed * dt : -speed * dt);
        // All four cases push the model towards the middle. Frame steps are not exact, so the
        // speed may pass 0 before y reaches the limit; its sign then turns the model back although
        // movingUp has not changed.
        if (movingUp && y > offset / 2) {
            speed -= a * dt;
            if (y > offset)
                movingUp = false;
        } else if (movingUp && y < -offset / 2) {
            speed += a * dt;
        } else if (!movingUp && y > offset / 2) {
            speed += a * dt;
        } else if (!movingUp && y < -offset / 2) {
            speed -= a * dt;
            if (y < -offset)
                movingUp = true;
        }
        model->setLocalPosition({local.x, y, local.z});
        co_await engine::NextFrame{};
        // Tested after the wait, so a stop takes hold one frame later. Without backToZero the
        // model stays at the height it had.
        if (!isBobing || !model) {
            if (backToZero && model)
                engine::Tweens::LocalMoveY(model, 0, kBobReturnTime);
            co_return;
        }
    }
}

void BaseEnemy::PlayAnimationState(AnimatorState state, int index, bool looping, bool hasFinishAnimation,
                                   bool hasStartAnimation) {
    if (!animator)
        return;
    switch (state) {
    case AnimatorState::Idle:
    case AnimatorState::Flying:
        // Idle and Flying drop death, stun and both loops, so nothing from an earlier state holds
        // on; Flying alone tells the two apart. They ignore the index and the start and end
        // options, as Dead does.
        animator->SetBool("Dead", false);
        animator->SetBool("Stunned", false);
        animator->SetBool("Flying", state == AnimatorState::Flying);
        animator->SetBool("AttackLoop", false);
        animator->SetBool("ActionLoop", false);
        break;
    case AnimatorState::Dead:
        animator->SetBool("Dead", true);
        animator->SetTrigger("Die");
        break;
    case AnimatorState::Attack:
        TriggerAttack(index, looping, hasFinishAnimation, hasStartAnimation);
        break;
    case AnimatorState::Action:
        // An action ends a stun; the stunned flag would otherwise stay set beside the action's
        // trigger.
        animator->SetBool("Stunned", false);
        TriggerAction(index, looping, hasFinishAnimation, hasStartAnimation);
        break;
    case AnimatorState::Stunned:
        animator->SetBool("Stunned", true);
        animator->SetTrigger("Stun");
        animator->SetInteger("AnimIndex", index);
        break;
    }
}

void BaseEnemy::TriggerAttack(int index, bool looping, bool hasFinishAnimation, bool hasStartAnimation) {
    Trigger(animator, kAttack, index, looping, hasFinishAnimation, hasStartAnimation);
}

void BaseEnemy::TriggerAction(int index, bool looping, bool hasFinishAnimation, bool hasStartAnimation) {
    Trigger(animator, kAction, index, looping, hasFinishAnimation, hasStartAnimation);
}

// Clears the loop flag alone; the index, HasEnd and HasStart keep the values of the last trigger.
void BaseEnemy::ExitAttackLoop() {
    if (animator)
        animator->SetBool(kAttack.loop, false);
}

void BaseEnemy::ExitActionLoop() {
    if (animator)
        animator->SetBool(kAction.loop, false);
}

float BaseEnemy::GetCurrentAnimStateDuration() const {
    return animator ? animator->currentClipLength() : 0;
}

std::string BaseEnemy::GetCurrentAnimation() const {
    // No animator and no current clip both give an empty name, so a caller cannot tell them apart.
    const engine::AnimationClip* clip = animator ? animator->currentClip() : nullptr;
    return clip ? clip->name : std::string();
}

float BaseEnemy::GetAnimtionLengthByName(std::string_view animationName) const {
    if (!animator || !animator->controller())
        return 0;
    // Compares the clip's own name, not the slot it is filed under; the first match counts, and an
    // unknown name gives 0.
    for (const auto& [slot, clip] : animator->controller()->clips)
        if (clip.name == animationName)
            return clip.length;
    return 0;
}

void BaseEnemy::ShiftModelAtRandom() {
    if (mytransform->childCount() == 0)
        return;
    engine::Transform* model = mytransform->GetChild(0);
    // Added to the present height, so repeated calls can carry the model beyond the range of one
    // shift, which is -0.125 to 0.125 by default.
    model->Translate({0, engine::Random::Range(-bobOffset, bobOffset), 0});
}

void BaseEnemy::RestModel() {
    if (animator)
        animator->setEnabled(false);
    // The way back to 0 is made by a running BobRoutine; a model that is not bobbing stays where
    // it is.
    Bob(false, true);
}

void BaseEnemy::ReportDeath(bool killed, std::string_view kind) {
    if (!killed)
        return;
    // The kind is only a view, so its text must stay alive while the event is published.
    EventDispatcher::Publish(EnemyDeath{kind});
    if (InGameSound* sound = InGameSound::Instance())
        sound->EnemyDie();
}
