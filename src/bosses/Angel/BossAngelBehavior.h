#pragma once

#include "bosses/framework/BossFightBehavior.h"
#include "core/AnimationEventWait.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <span>
#include <string_view>

class AngelSword;
namespace engine {
class BaseShot;
} // namespace engine

// The Angel: a swinging, hovering boss with two swords of pieces held in its two hands. Each phase
// runs its sword attacks one at a time in a shuffled order, shuffled again once used up: the single
// slash and the cross slash, from the second phase also the impale aimed at the ship, and in the last
// also a dive with alternating stabs. The first phase adds an aimed spread shot, and the second opens
// with a transformation that changes the idle clip.
class BossAngelBehavior : public BossFightBehavior {
public:
    // The clip slots that the override set fills from defaultAnims, in this order.
    static constexpr std::array<const char*, 10> kDefaultSlots = {
        "Action2", "Attack1",    "Attack2",    "Attack3", "Attack4",
        "Attack5", "AttackEnd4", "AttackEnd5", "Die",     "Stunned"};
    // A hand may aim this far past its parent's down direction on its outer side.
    static constexpr float kAimLimit = 10;
    // How fast a hand turns while it aims, in degrees per second.
    static constexpr float kAimTurnRate = 50;

    engine::Ref<engine::BaseShot> spreadShot;
    std::array<engine::AnimationClip, kDefaultSlots.size()> defaultAnims;
    engine::AnimationClip idle1;
    engine::AnimationClip idle2;
    // The stun before the second phase, and before the third.
    std::array<engine::AnimationClip, 2> stunAnims;
    bool waitForPhaseChanging = false;
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightHand = nullptr;
    engine::Ref<AngelSword> leftSword;
    engine::Ref<AngelSword> rightSword;
    bool shooting = false;
    bool swording = false;
    bool waitForStabAnim = false;
    bool waitForPullBack = false;
    bool waitForSingleSlash = false;
    bool waitForCrossSlash = false;
    int skewerStabCount = 5;

    // The sword attacks of each phase, shuffled in place.
    std::array<int, 2> phase1Attacks = {1, 2};
    std::array<int, 3> phase2Attacks = {1, 2, 3};
    std::array<int, 4> phase3Attacks = {1, 2, 3, 4};

    // Each wait on an animation event ends when the event comes or when its clip has had its time.
    AnimationEventWait phaseChanging{"ChangePhase"};
    AnimationEventWait stabEnd{"EndOfStab"};
    AnimationEventWait pullBackEnd{"EndOfPullBack"};
    AnimationEventWait singleSlash{"DrawSingleSlash, WithDrawSingleSlash or EndSingleSlash"};
    AnimationEventWait crossSlash{"BatCheoPhongKiem, BatCheoRutKiem or EndCrossSlash"};

    void SpawnBoss() override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    // The receivers of the animation events (through AngelAnimEvent); the hand is not read.
    void WaitForPhaseChanging();
    void EndStabAnim(bool rightHand);
    void EndPullBackAnim(bool rightHand);
    void DrawSingleSlash(bool rightHand);
    void WithDrawSingleSlash(bool rightHand);
    void EndSingleSlash(bool rightHand);
    void DrawCrossSlash();
    void WithDrawCrossSlash();
    void EndCrossSlash();

    void SetPhase1Animation();
    void SetPhase2Animation();
    // The override set "AngelAnimator": the default clips in their slots and `idle` as "Idle".
    void SetDefaultAnim(engine::AnimatorOverrides& overrides, const engine::AnimationClip& idle) const;
    void ChooseSwordAttack(int number);

    engine::Routine ToPhase1();
    engine::Routine ToPhase2();
    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunIndex);
    engine::Routine Attack1();
    engine::Routine Attack2();
    engine::Routine Attack3(engine::Transform* target);
    engine::Routine Attack4(engine::Transform* target, int stabCount, float stabDuration);
    engine::Routine Attack5(float coolDown, float startDelay);
    engine::Routine DeadAnimation() override;

    // One frame of a hand's aim: `aim` turned towards `toTarget` by at most `turnLimit` degrees, then
    // kept within kAimLimit of `down` (the hand's parent's down direction) on the hand's outer side:
    // counter-clockwise for the right hand, clockwise for the left.
    static engine::Vector2 AimStep(engine::Vector2 aim, engine::Vector2 toTarget, engine::Vector2 down,
                                   float turnLimit, bool rightHand);
    // Where the dive takes the body: under the target, but no further out than 2, at height -1.5.
    static engine::Vector3 DivePoint(engine::Vector3 target);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // Runs the attacks of `order` one after another for ever, shuffled again each time it is used up.
    engine::Routine SwordAttackLoop(std::span<int> order);
    // Raises `flag` and waits until an animation event of the clip in `slot` clears it, or until the
    // clip has had its time.
    engine::Routine WaitForEvent(AnimationEventWait& gate, bool& flag, std::string_view slot);
    // Turns the hand towards the target every frame until the stab clip's event (or its time-out).
    engine::Routine AimHand(bool right, engine::Transform* target);
    void SetAnimation(const engine::AnimationClip& idle);
    void BothSwords(void (AngelSword::*action)(float, int, float), float duration, int pieceCount,
                    float spacing);
    void HoldStill();
    void MoveOn();
    engine::Routine MoveBody(engine::Vector3 to);

    // What the hand aims at; a member, so the aiming loop keeps no handle of its own across frames.
    engine::Ref<engine::Transform> aimTarget_;
};
