#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

class LaserBeam;

// The one-eyed boss: it swings along the top, fires an aimed gun, sends volleys of missiles that curl
// out of its launch points in strict rotation and then home, and from its second phase fires stepped
// twin lasers: it stops, warns, fires both, moves on a little, fires again, then moves for a while.
class CyclopsBehavior : public BossFightBehavior {
public:
    // Launch points in turn; a point's up axis is the launch direction, its first child the muzzle.
    std::vector<engine::Transform*> volleyMissileSpawnPosition;
    // By laser step (1 and 2; entry 0 is not a step): the wind-up and the wind-down of the step.
    std::array<engine::AnimationClip, 3> attack3Starts;
    std::array<engine::AnimationClip, 3> attack3Ends;
    // The stun after a broken hit box on the left (0) or on the right (1).
    std::array<engine::AnimationClip, 2> stunAnims;
    std::array<engine::Ref<LaserBeam>, 2> lasers;
    // Game time when the last volley began or ended.
    float lastMissileShotTime = 0;
    float missileSeekingRotateSpeed = 30;
    int lastExplodeHitBox = 0;
    float attack1CoolDown = 3;
    float attack3CoolDown = 3;
    float laserStepDelay = 0.25f;
    // The aimed gun's bullet speed from the scaling row, staged here by the blend.
    float scaledLockOnSpeed = 0;

    void SpawnBoss() override;
    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    void HitBoxBroken(engine::Transform* damagedPart, BossHitBox* hitBox) override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunIndex, int stunAnimIndex);
    engine::Routine Attack1(std::string_view gunName, float coolDown, bool waitForMissile);
    engine::Routine Attack2(float coolDown, int missileCount, float shootDelay);
    engine::Routine Attack3(std::span<const int> attack3Indexes, float laserDuration, float coolDown,
                            float stepDelay);
    engine::Routine DeadAnimation() override;
    void CancelLaser();

    // Which stun follows a hit box broken at world x: 0 left of the centre, 1 from the centre on.
    static int SideOf(float x) { return x < 0 ? 0 : 1; }

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // The gun named first in the running phase, or an empty name when the phase names none.
    std::string_view PhaseGun() const;
    void LaunchVolleyMissile(engine::Transform* launcher);
    void PauseSwing(bool pause);
};
