#pragma once

#include "enemies/elites/Elite.h"

class LaserBeam;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// An elite that turns to aim at the ship and burns a laser down its line for two seconds, every four
// seconds or so. The beam kills the ship and hurts the enemies it crosses by `damage` per second.
class Tanker : public Elite {
public:
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<LaserBeam> laser;
    engine::Ref<engine::GameObject> charging;
    // Busy: an attack runs, or an order came since the last attack ended.
    bool shooting = false;

    bool isFree() const override { return Elite::isFree() && !shooting; }
    void Action(ActionArgs args) override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void Die(bool killed) override;

    engine::Routine TankerActionLaser();
    engine::Routine ShootLaser();
    engine::Routine BigShot();
    engine::Routine TankerBigShot();

    // The first laser comes this long after the release, plus k / 10 s, k a whole number from 0 to 9;
    // each later one as long after the previous one began its turn.
    static constexpr float kLaserPauseBase = 2 + 1.75f + 0.2f;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kWarningTime = 0.75f;
    static constexpr float kBeamTime = 2;

private:
    // The loop waits for its own attacks only: an order's busy mark would hold it for good.
    bool attackRunning = false;
};
