#pragma once

#include "enemies/creeps/Creep.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A creep with its own attack loop: it turns towards the ship, charges, fires two volleys of three
// bullets in a 30° fan, turns back, and repeats every few seconds. A wave's order only marks it busy.
class Shooter : public Creep {
public:
    // Bullets start here and leave along its downward axis.
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::GameObject> charging;
    // Busy: an own attack runs, or an order came since the last one ended.
    bool shooting = false;

    bool isFree() const override { return Creep::isFree() && !shooting; }
    void Start() override;
    void Action(ActionArgs args) override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void ReassignMobBevior(const MobBehaviorDifficult& mobDifficult, const DifficultScaling& difficultScaling,
                           float bulletSpeedMod) override;
    void Die(bool killed) override;

    engine::Routine ShooterMultiShot();
    engine::Routine MultiShot();

    static constexpr int kVolleys = 2;
    static constexpr float kVolleyGap = 0.25f;
    static constexpr float kFanHalfAngle = 15;
    static constexpr float kTurnTime = 0.2f;
    // The pause between attacks: base + r / 10 s, r a whole number from -20 to 19.
    static constexpr float kPauseBase = 5;

private:
    void FireVolley(const engine::Vector2 (&directions)[3]);
    // The loop waits for its own attack only: an order's busy mark does not hold it.
    bool attackRunning = false;
    bool turning = false;
    engine::RoutineHandle loop;
};
