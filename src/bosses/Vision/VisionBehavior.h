#pragma once

#include "bosses/framework/BossFightBehavior.h"
#include "core/AnimationEventWait.h"

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>

class VisionBlade;
namespace engine {
class ParticleSystem;
} // namespace engine

// The swinging boss with two guns that follow the ship and fire random spreads, a blade it throws
// down three times (twice from above the ship), and from its second phase an electric ball charged
// between two arcs and dropped.
class VisionBehavior : public BossFightBehavior {
public:
    engine::AnimationClip stunAnim;
    engine::Transform* leftGun = nullptr;
    engine::Transform* rightGun = nullptr;
    engine::Transform* electricSpawnPoint = nullptr;
    engine::Ref<VisionBlade> visionBlade;
    engine::Transform* leftCharge = nullptr;
    engine::Transform* rightCharge = nullptr;
    float bladeSpeed = 12;
    float electricBallSpeed = 10;
    bool attack1InAction = false;
    float attack1bulletNumber = 5;
    float attack3CoolDown = 3;
    std::array<engine::Ref<engine::ParticleSystem>, 2> particleSystemAttack1;
    // The blade leaves on the throwing clip's event, or when the clip has had its time.
    AnimationEventWait bladeDrop{"DropBlade"};

    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    void BossDie() override;
    void LateUpdate() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned();
    engine::Routine Attack1(float coolDown);
    engine::Routine Attack2(float coolDown);
    engine::Routine Attack3(float coolDown);
    // The throwing clip's event: the blade waiting in the hand is thrown at bladeSpeed.
    void DropBlade();
    void BladeComeBack(bool playAnim);
    void CancelAllAttack3();
    engine::Routine DeadAnimation() override;

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    void DrawArcs() const;
    engine::Transform* Ship() const;
};
