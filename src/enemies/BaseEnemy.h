#pragma once

#include "arena/EnemyFace.h"
#include "arena/IHealth.h"
#include "enemies/ActionType.h"
#include "enemies/AnimatorState.h"
#include "enemies/EnemyBehavior.h"

#include "data/content/BehaviorType.h"
#include "data/content/EnemySlot.h"
#include "data/content/EnemyType.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <string>
#include <string_view>

class Enemy;
class DifficultScaling;
class MobBehaviorDifficult;

namespace engine {
class Animator;
struct AnimatorController;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
class Transform;
} // namespace engine

// The body behind every enemy, elite, meteor, obstacle node and boss: health, its formation slot, the
// behaviour components the wave engine drives, animation switching, a hit flash, an idle bob of its
// model (child 0), a slow downward drift, and what a hit and a death do. A pooled object: the wave
// engine prepares it with Init and SetProp on every use; the match controller removes it again.
class BaseEnemy : public EnemyFace {
public:
    // Every parameter the body sets on its model's animator (the bools, the indices and the
    // triggers), so that every animator an enemy template builds knows each call the body makes.
    static void AddAnimatorParameters(engine::AnimatorController& controller);

    engine::Ref<engine::BoxCollider2D> boxCollider;
    // The animator of child 0, taken by SetPreference.
    engine::Ref<engine::Animator> animator;
    // The template (and pool) name, set by the match's pool loader.
    std::string enemyName;
    std::string bulletName = "EnemyBullet";
    float bulletSpeed = 0;
    float aimShootSpeedMultiply = 0.75f;
    std::string explodeEffectName = "EnemyExplode";
    // Added by SetProp once per object and kept across uses from the pool.
    std::map<BehaviorType, engine::Ref<EnemyBehavior>> behaviors;
    bool isDoingSomething = false;
    EnemyType enemyType = EnemyType::Creep;
    EnemySlot enemySlot;
    int damage = 0;
    IHealth health;
    engine::Ref<engine::SpriteRenderer> flashRenderer;
    bool flashing = false;
    float maxFlashAlpha = 1;
    bool atEndPoint = false;
    bool isBobing = false;
    bool backToZero = false;
    float bobOffset = 0.125f;
    float bobSpeed = 0.55f;
    bool isFloating = false;
    float floatSpeed = 1;
    // A drifting body below this height leaves play.
    float minY = 0;
    int goldCarry = 0;

    // False while any behaviour component is busy, else while isDoingSomething is set.
    virtual bool isFree() const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    virtual void Action(ActionArgs /*args*/) {}
    // For a dive's end posts EventID::DIVE_END with the body; overrides call it first.
    virtual void ActionEnd(ActionArgs args);
    virtual void StartSelfBehavior() {}
    // The hit and death sequence. A body whose health is already gone ignores further damage.
    void TakeDamage(float damage) override;
    virtual void Init(const Enemy& enemy, const EnemySlot& enemySlot);
    // As its wave starts: makes ahead the shots the body fires, so that its first volleys build
    // nothing in the middle of the wave. A kind that fires more than its bullet adds its own.
    virtual void MakeShotsAhead() const;
    static constexpr size_t kShotsAhead = 8; // of each kind
    virtual void ReassignMobBevior(const MobBehaviorDifficult& mobDifficult,
                                   const DifficultScaling& difficultScaling, float bulletSpeedMod);
    virtual void SetStalkType() {}
    // Called by the match controller when the body leaves the live enemy list; killed tells a kill
    // from a removal.
    virtual void Die(bool killed);

    // Once per pooled object, before any other use: takes the animator of child 0 and switches it off.
    void SetPreference();
    void SetProp(const Enemy& enemy, const MobBehaviorDifficult& difficult, const EnemySlot& es,
                 const DifficultScaling& difficultScaling);
    void Floating(float speed);
    void HitFlash();
    void Bob(bool start, bool backToZero);

    void PlayAnimationState(AnimatorState state, int index, bool looping, bool hasFinishAnimation,
                            bool hasStartAnimation);
    void PlayAnimationState(AnimatorState state) { PlayAnimationState(state, 0, false, false, false); }
    void PlayAnimationState(AnimatorState state, bool looping) {
        PlayAnimationState(state, 0, looping, false, false);
    }
    void PlayAnimationState(AnimatorState state, bool looping, bool hasFinishAnimation,
                            bool hasStartAnimation) {
        PlayAnimationState(state, 0, looping, hasFinishAnimation, hasStartAnimation);
    }
    void TriggerAttack(int index, bool looping, bool hasFinishAnimation, bool hasStartAnimation);
    void TriggerAction(int index, bool looping, bool hasFinishAnimation, bool hasStartAnimation);
    void ExitAttackLoop();
    void ExitActionLoop();
    float GetCurrentAnimStateDuration() const;
    std::string GetCurrentAnimation() const;
    float GetAnimtionLengthByName(std::string_view animationName) const;

protected:
    // A player bullet touching the body hits it and hurts it by its damage; the ship touching it is hit.
    void HandleContact(engine::Collider2D* other);
    // The start of every hit on a body with health: none once the health is gone, else a flash and a
    // sound. True when this hit takes the health to 0 or below.
    bool TakeHit(float damage);

    // The shared steps of the creep and elite bodies.
    // Moves the model (child 0) up or down by a random amount within the bob's height.
    void ShiftModelAtRandom();
    // Parked: the animator off and the bob stopped with a return to height 0.
    void RestModel();
    // A kill is counted by analytics under the kind and heard; a removal is neither.
    void ReportDeath(bool killed, std::string_view kind);

    engine::Transform* mytransform = nullptr;

private:
    // One component per behaviour kind of the record, added the first time the kind is seen.
    void AddBehaviors(const Enemy& enemy);
    engine::Routine FlashRoutine();
    engine::Routine BobRoutine();
    void SetFlashAlpha(float alpha);
    float FlashAlpha() const;
};
