#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class ParticleSystem;
} // namespace engine

// The winged boss: it swings and hovers, fires aimed bursts and charged straight shots, and throws its
// two hands at the ship, each flying to the bottom band (or a side band) and back. In the first
// campaign level it only shows itself: after its first phase it is stunned and flies away.
class DipteraBehavior : public BossFightBehavior {
public:
    std::array<engine::Ref<engine::Collider2D>, 2> handColliders;
    std::array<engine::Transform*, 2> hands{};
    std::array<engine::AnimationClip, 3> handAttackClips;
    // An entry of length 0 is an attack without a recovery clip.
    std::array<engine::AnimationClip, 3> handAttackEndClips;
    engine::AnimationClip deadAnim;
    engine::AnimationClip stunAnim;
    engine::Ref<engine::ParticleSystem> chargeEffect;
    engine::Ref<engine::ParticleSystem> mussoShootEffect;
    bool handShooting = false;
    float attack1CountDowns[3] = {5, 5, 5};
    float attack2CountDowns[3] = {3, 3, 3};
    float attack3CountDowns[3] = {5, 5, 5};
    float handStepCoolDowns[3] = {0.35f, 5, 0.35f};
    float handSpeed = 5;
    // The two gun settings the scaling row sets, staged here by the blend and then handed to the guns.
    float scaledBurstCount = 0;
    float scaledLockOnAccel = 0;

    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned();
    engine::Routine Attack1(float cooldownTime);
    engine::Routine Attack2(float coolDown, bool isSequence);
    engine::Routine Attack3(float coolDown, float step, bool useBothHand, bool isSequence);
    engine::Routine ShootHand(std::vector<engine::Transform*> throwHands,
                              std::vector<engine::Vector3> targetPosition, int animIndex);
    engine::Routine DeadAnimation() override;

    // Where a hand thrown from `start` towards `target` stops: on the bottom band, or on the side band
    // of the target's side when the line would cross the bottom band beyond it.
    static engine::Vector3 ThrowEnd(engine::Vector3 start, engine::Vector3 target, float maxX, float maxY);
    // Only the first campaign level ends the fight with its first phase.
    static bool LeavesAfterFirstPhase();

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    void SetHandColliders(bool fighting);
    void ThrowHand(engine::Transform* hand, engine::Vector3 target, const std::shared_ptr<size_t>& returned);
    engine::Vector3 ShipPosition() const;
};
