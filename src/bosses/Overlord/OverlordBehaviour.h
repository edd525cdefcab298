#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class ParticleSystem;
} // namespace engine
class OverlordBullet;

// The boss that flies a figure-eight over the upper middle of the screen while it shoots: a middle
// gun on a timer, triple volleys from four side guns, a fan of heavy bombs from fixed launch points
// and a ring of bombs out of its head. The side volleys, the fan and the ring take turns; every bomb
// slows as it flies and bursts into a short-lived ring at the screen's edge or on the ship.
class OverlordBehaviour : public BossFightBehavior {
public:
    // The clips of the slots "Stunned", "Idle", "Die", "Attack1" to "Attack4", in this order.
    std::array<engine::AnimationClip, 7> DefaultAnimations;
    // While the fan is prepared: "Stunned", "Die", "Attack1", "Attack2", "Attack3" (also "Idle"),
    // "Attack4".
    std::array<engine::AnimationClip, 6> Attack3Animations;
    engine::Ref<engine::BaseShot> attackGunMiddle;
    engine::Ref<engine::BaseShot> attackGunLeft1, attackGunLeft2, attackGunRight1, attackGunRight2;
    // Its children are the ring's launch points, its position the ring's centre.
    engine::Ref<engine::Transform> gunHead;
    // The fan's launch points and, by index, their aim points.
    std::vector<engine::Ref<engine::LineRenderer>> lineRendererWarning;
    std::vector<engine::Ref<engine::GameObject>> lineRendererEndPoint;
    bool attack2IsActive = false, attack3IsActive = false, attack4IsActive = false;
    // The template of the launch points the head gets.
    std::string LineRendererWarningGO;
    engine::Ref<engine::ParticleSystem> particleSystemAttack1;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemAttack2;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemAttack3;
    engine::Ref<engine::ParticleSystem> particleSystemAttack4;
    static constexpr int SUM_BULLET_ON_HEAD = 20;
    bool isMoveFlightPath = false;
    float attack2CoolDowns[3] = {3, 3, 3};
    float attack1BulletAmount = 20;
    float attack3BulletSpeed = 10;
    float attack4BulletSpeed = 10;

    // The figure-eight, in world positions.
    static constexpr size_t kFlightPoints = 7;
    static constexpr std::array<engine::Vector3, kFlightPoints> kFlightPath = {
        engine::Vector3{0, 3, 0}, engine::Vector3{2.5f, 2.3f, 0},  engine::Vector3{2.5f, 3.8f, 0},
        engine::Vector3{0, 3, 0}, engine::Vector3{-2.5f, 2.3f, 0}, engine::Vector3{-2.5f, 3.8f, 0},
        engine::Vector3{0, 3, 0}};
    // The head ring's bombs aim at points this far from the head.
    static constexpr float kRingReach = 14;

    void Start() override;
    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void PhaseEnd() override;
    void BossDie() override;
    size_t MaxPhases() const override { return 3; }

    void StopMoveFlight();
    void SetDefaultAnim();
    void SetAttack3Anim();

    engine::Routine MoveFlight();
    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunIndex, int stunAnimIndex);
    // Waits, then runs the action as part of the routine, so a phase end stops both.
    engine::Routine DelayAction(float dTime, engine::Routine action);
    engine::Routine Attack1(float coolDown);
    engine::Routine Attack2(float coolDown, int bulletCount, float bulletSpeed);
    engine::Routine Attack3(float coolDown);
    engine::Routine Attack4(float coolDown);
    engine::Routine DeadAnimation() override;

    // The z rotation that turns an object's up axis from one transform towards the other; 0 when
    // either is missing.
    static float GetZangleFromTwoPosition(const engine::Transform* fromTrans,
                                          const engine::Transform* toTrans);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // Starts the flight (its routine kept, so stopping the flight ends it).
    void StartFlight();
    // The opening of every phase: the default clips, idle, the flight, the phase's hit boxes.
    void OpenPhase();
    // Waits, 0.2 s at a time, while either of the other two turn-taking attacks runs.
    engine::Routine WaitForTurn(const bool& otherA, const bool& otherB);
    // A bomb from the pool at `from`, armed as one of a volley of `volley`.
    OverlordBullet* LaunchBomb(engine::Vector3 from, engine::Vector3 dir, float speed, int volley);
    static void Play(const engine::Ref<engine::ParticleSystem>& effect);
    static void Play(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);

    std::shared_ptr<engine::AnimatorOverrides> defaultOverrides_;
    std::shared_ptr<engine::AnimatorOverrides> attack3Overrides_;
    engine::RoutineHandle flight_;
    // The flight's points from where the body is, made once.
    std::array<engine::Vector3, kFlightPoints + 1> lap_{};
    bool lapDone_ = false;
};
