#pragma once

#include "bosses/framework/BossFightBehavior.h"
#include "enemies/Curve.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <vector>

namespace engine {
class BaseShot;
class ParticleSystem;
} // namespace engine

// The toxic boss: from the top of the screen it fires twin guns and a charged burst, and its turrets
// throw boxes along curved arcs to points just above the ship, where each box leaves a toxic zone
// that drifts down and hurts the ship for two seconds. From its second phase it plays its second set
// of idle and attack clips.
class GravoxBehavior : public BossFightBehavior {
public:
    // The stun time of each phase change is its clip's length: 0 entering phase 2, 1 entering phase 3.
    std::array<engine::AnimationClip, 2> stunAnims;
    // For the slots "Idle", "Attack2" to "Attack5": the first phase's, then those from phase 2 on.
    std::array<engine::AnimationClip, 5> phase1Anims;
    std::array<engine::AnimationClip, 5> phase2Anims;
    // For "Action1", "ActionEnd1", "Attack1", "Die", "Stunned", "Stunned2", in every phase.
    std::array<engine::AnimationClip, 6> defaultAnims;
    // 0 and 1 the small twin guns, 2 and 3 the big ones.
    std::array<engine::Ref<engine::BaseShot>, 4> attack1Guns;
    engine::Ref<engine::BaseShot> attack3Gun;
    // In firing order; each one's first child holds its muzzle effect, its parent's parent is the
    // turret that turns to aim it.
    std::vector<engine::Transform*> phase1Cannons;
    engine::Ref<engine::ParticleSystem> gun3Charge;
    float attack1BulletAccel = 20;
    float toxicCoolDownP1 = 2;
    float toxicCoolDownP3 = 0.5f;
    float cccCoolDownP2 = 3;
    float cccCoolDownP3 = 6;
    // The muzzle flashes of attack1Guns, by index.
    std::array<engine::Ref<engine::ParticleSystem>, 4> particleSystemAttack1;

    static constexpr const char* kOverrideName = "GravoxAnimator";
    static constexpr float kBoxSpeed = 9;
    static constexpr float kFloatingSpeed = 1;
    // A zone this close to a landing point pulls the point this far back toward the cannon.
    static constexpr float kAvoidRadius = 2;
    static constexpr float kPullBack = 1.5f;

    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    void SetPhase1Animation() { SetPhaseAnimation(phase1Anims); }
    void SetPhase2Animation() { SetPhaseAnimation(phase2Anims); }
    void SetDefaultAnim(engine::AnimatorOverrides& aoc) const;

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunIndex, int stunAnimIndex, bool changeAnim);
    engine::Routine Attack1(float coolDown, int bulletCount, bool bigGun);
    engine::Routine Attack2(float coolDown, const std::vector<engine::Transform*>& cannons, int bombCount);
    engine::Routine Attack3(float coolDown);
    engine::Routine ShootToxicBox(engine::Transform* cannon, engine::Vector3 destination, float floatingSpeed,
                                  int attackIndex);
    engine::Routine DeadAnimation() override;

    engine::Vector2 GetToxicZoneTargetPosition(const engine::Transform* cannon) const;
    // The landing point moved back toward the cannon by each live zone of the scene that lies near it
    // at its turn, in the scene's order.
    static engine::Vector3 AvoidToxicZones(engine::Vector3 destination, engine::Vector3 cannon);
    // The world z angle that turns a turret, facing down, toward the arc's control point: negative
    // when the point lies left of the cannon.
    static float TurretAngle(engine::Vector3 turret, engine::Vector3 cannon, engine::Vector3 control);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    void SetPhaseAnimation(const std::array<engine::AnimationClip, 5>& phaseAnims);
    void FireTwin(size_t first);

    // Room for a throw across the whole field, so that no throw allocates.
    std::vector<engine::Vector3> arc_ = Curve::ListFor(Curve::FieldCrossingTime(kBoxSpeed));
};
