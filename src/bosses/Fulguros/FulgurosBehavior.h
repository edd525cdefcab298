#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <vector>

class FulgurosShatter;
class LightBeam;
namespace engine {
class CircleShot;
class RandomAimingShot;
} // namespace engine

// The boss of lightning and crystal: it swings and hovers, fires spirals, charged circle shots and
// aimed bursts; from phase 2 on it throws its crystal shards from side to side and strikes lightning
// from its body to them (and, in phase 3, from shard to shard and back). Each phase has its own idle
// clip, swapped in by an override set.
class FulgurosBehavior : public BossFightBehavior {
public:
    // The stuns into phases 2 and 3; their lengths are the stun times.
    std::array<engine::AnimationClip, 2> stunAnims;
    // Entry 0 of each is its phase's idle.
    std::vector<engine::AnimationClip> phase1Anims, phase2Anims, phase3Anims;
    // "Action1", "ActionEnd1", "Die", "Stunned" and "Stunned2", in every phase.
    std::array<engine::AnimationClip, 5> defaultAnims;
    engine::Ref<LightBeam> lightBeam, lightBeamLeft, lightBeamRight;
    engine::Ref<engine::GameObject> attack1Charge;
    engine::Ref<engine::Transform> strikePoint;
    engine::Ref<engine::RandomAimingShot> randomAimingShot;
    engine::Ref<engine::CircleShot> circleShot1, circleShot2;
    engine::Ref<FulgurosShatter> leftShard, rightShard;
    bool attack4ing = false;
    bool attack3ing = false;
    float circleShotCoolDown = 5;
    float shardThrowSpeed = 15;
    float shardThrowCoolDown = 1;
    float shardLightningCooldown = 2;

    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    void SetPhase1Animation() { SetPhaseAnimation(phase1Anims); }
    void SetPhase2Animation() { SetPhaseAnimation(phase2Anims); }
    void SetPhase3Animation() { SetPhaseAnimation(phase3Anims); }
    // The slots every phase shares.
    void SetDefaultAnim(engine::AnimatorOverrides& aoc) const;

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunAnimIndex, int changeAnim);
    engine::Routine Attack1(float coolDown, float stepDelay);
    engine::Routine Attack2(float coolDown);
    engine::Routine Attack3(float coolDown, int shardCount);
    engine::Routine Attack4(float coolDown, int shardCount);
    engine::Routine StrikeLightning(int shardCount);
    engine::Routine DeadAnimation() override;

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    void SetPhaseAnimation(const std::vector<engine::AnimationClip>& phaseAnims);
    void Throw(FulgurosShatter& shard) const;
    // The shards go back onto the body when it is parked out of sight at the death.
    engine::Routine ShardsHomeWhenParked();
};
