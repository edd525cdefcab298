#pragma once

#include "bosses/framework/PhaseClipsBossBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>

class LaserBeam;
namespace engine {
class NWayLockOnShot;
} // namespace engine

// The swinging boss of fans, twin lasers, egg rains and homing rockets. Each phase has its own idle
// clip, swapped in by an override set at the end of the stun that opens it.
class RoachBehavior : public PhaseClipsBossBehavior {
public:
    // The egg and rocket launchers, left then right; child 0 of each is its launch effect.
    std::array<engine::Transform*, 2> fragSpawnLocations{};
    std::array<engine::Transform*, 2> rocketSpawnLocations{};
    std::array<engine::Ref<LaserBeam>, 2> lasers;
    engine::Ref<engine::GameObject> attack1Charge;
    engine::Ref<engine::NWayLockOnShot> nwayLockOnShot;
    // Sized by the template, so a fight whose scaling row is missing still has its pauses.
    float attack1CoolDowns[3] = {4, 4, 4};
    float twinlaserWarningTime = 0.5f;
    float twinlaserVolleyCooldown = 0.5f;
    float fragrainBulletAmount = 20;
    float rocketRotateSpeed = 50;

    RoachBehavior() : PhaseClipsBossBehavior(false) {}

    void SetBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Attack1(float coolDown);
    engine::Routine Attack2(float coolDown);
    engine::Routine Attack3(float coolDown, int fragCount);
    engine::Routine Attack4(float coolDown, int rocketCount);
    engine::Routine DeadAnimation() override;

    // Straight up turned by `angle` degrees, counter-clockwise for a throw to the left, clockwise to
    // the right.
    static engine::Vector2 EggDirection(bool toLeft, float angle);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // Eggs and rockets alike: `count` shots from alternating launchers, `gap` seconds apart.
    engine::Routine Volley(const std::array<engine::Transform*, 2>& launchers, int count, float gap,
                           void (RoachBehavior::*launch)(engine::Transform* launcher, bool toLeft));
    void LaunchEgg(engine::Transform* launcher, bool toLeft);
    void LaunchRocket(engine::Transform* launcher, bool toLeft);
    void AimLasers(engine::Vector3 target);
    void CancelLasers();
    int EggCount() const;
};
