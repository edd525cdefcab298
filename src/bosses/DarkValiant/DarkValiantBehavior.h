#pragma once

#include "bosses/framework/BossFightBehavior.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

#include <array>
#include <vector>

namespace engine {
class LineRenderer;
class ParticleSystem;
} // namespace engine

// The dark twin of the player's ship: it hops between hover points on either half of the screen and
// turns its main guns on the ship after every hop, sprays rings from a spinning turret, from its
// second phase launches homing missiles, and in its third dives through the ship four times. Before
// each later phase it is stunned and draws in five of the player's own pick-ups.
class DarkValiantBehavior : public BossFightBehavior {
public:
    engine::AnimationClip stunAnim;
    engine::Transform* turretShootPoint = nullptr;
    engine::Transform* turretPredestal = nullptr;
    std::vector<engine::Transform*> mainGunShootPoints;
    std::array<engine::Transform*, 2> missileSpawnPoints{};
    engine::Ref<engine::LineRenderer> warningLine;
    engine::Ref<engine::ParticleSystem> shadow;
    float mainGunSpeed = 8;
    float turretGunSpeed = 8;
    std::array<engine::Vector3, 3> randomPointsLeft{};
    std::array<engine::Vector3, 3> randomPointsRight{};
    float defaultScreenRatio = 720.0f / 1280.0f;
    int positionIndex = 0;
    bool mainGunShooting = false;
    bool turretShooting = false;
    bool missileShooting = false;
    bool diving = false;
    bool changingPosition = false;
    float diveSpeed = 14;
    engine::Vector3 lastPosition;

    // The dive's passes, counted as they leave the field (a test reads them).
    int divePasses = 0;

    static constexpr int kItems = 5;

    void Start() override;
    void SpawnBoss() override;
    void StartBehavior() override;
    void PhaseEnd() override;
    size_t MaxPhases() const override { return 3; }

    engine::Routine Phase1Action();
    engine::Routine Phase2Action();
    engine::Routine Phase3Action();
    engine::Routine Stunned(int stunAnimIndex);
    engine::Routine ChangePosition();
    engine::Routine Attack1(float shotDelay);
    engine::Routine Attack2(float coolDown);
    engine::Routine ShootTurret(int shotCount, float shotDelay, float delay);
    engine::Routine Attack3(float coolDown);
    engine::Routine ShootMissile(int missileCount, float shotDelay, float delay);
    engine::Routine Attack4(float coolDown);
    engine::Routine Dive();
    // Back to where the dive began at `speed`; the seconds it takes. A later return replaces an
    // earlier one still under way, so only one move drives the boss.
    float BackToPosition(float speed);
    engine::Routine DeadAnimation() override;

    // The unit vector from `from` to `to`; straight down when the two are the same point, so a dive
    // at a ship right under the boss still goes somewhere.
    static engine::Vector3 Heading(engine::Vector3 from, engine::Vector3 to);
    // Where the dive comes back in after leaving on the right (or left) at height y: on the side edge
    // when y is within the screen's height, else anywhere above or below that half.
    static engine::Vector3 ReentryPoint(bool leftOnRight, float y, float maxX, float maxY, float rangeX);

protected:
    engine::Routine PhaseAction(int phaseIndex) override;

private:
    // Turns the boss so that its down axis points along `direction`, at that many degrees a second.
    engine::Routine TurnDownTowards(engine::Vector3 direction, float degreesPerSecond);
    // The dive's course shown for half a second.
    engine::Routine Warning(engine::Vector3 direction);
    void ClearWarning();
    void JumpTo(engine::Vector3 position);
    void FireAlong(const char* bullet, engine::Transform* point, float speed) const;
    void DrawItemIn(const char* item, engine::Vector3 from, float time, bool overload);
    engine::Vector3 ShipPosition() const;
    engine::Transform* Ship() const;
};
