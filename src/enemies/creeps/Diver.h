#pragma once

#include "enemies/creeps/Creep.h"

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace engine

// A creep with its own attack loop: it shakes while it charges, plunges straight down, re-enters
// twice from the top above the ship, then goes back to its formation place and pauses. A wave's order
// only marks it busy.
class Diver : public Creep {
public:
    float chargeSpeed = 14;
    bool isChargeDiving = false;
    // The glow: its alpha rises during the charge, is 1 in the plunge and 0 otherwise.
    engine::Ref<engine::SpriteRenderer> bodyFx;
    engine::Ref<engine::GameObject> chargeFx;
    engine::Ref<engine::GameObject> charging;
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::TrailRenderer> diveTrail;
    // Busy: an own dive runs (until it is back in place), or an order came since the last one ended.
    bool shooting = false;
    int diveCount = 3;
    float maxY = 0;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 positionInFormation;

    bool isFree() const override { return Creep::isFree() && !shooting; }
    void Start() override;
    // Replaces the body's step: the Diver does not sink in floating waves.
    void Update() override;
    void OnBecameInvisible() override;
    void Action(ActionArgs args) override;
    void StartSelfBehavior() override;
    void TakeDamage(float damage) override;
    void ReassignMobBevior(const MobBehaviorDifficult& mobDifficult, const DifficultScaling& difficultScaling,
                           float bulletSpeedMod) override;
    void Die(bool killed) override;

    engine::Routine DiverDive();
    engine::Routine Dive();

    static constexpr float kPlungeSpeed = 15;
    static constexpr int kReentries = 2;
    static constexpr float kChargeShake = 0.05f;
    static constexpr float kLostBelowY = -15;
    static constexpr float kReturnSecondsPerUnit = 0.25f;
    static constexpr float kPauseBase = 6;

private:
    // Out of the bottom while charge diving: again from the top above the ship, or back to its place
    // from `returnFrom`.
    void LeftTheScreen(engine::Vector3 returnFrom);
    void ReturnToFormation(engine::Vector3 start);
    void SetGlow(float alpha);
    void EndOwnAttack();
    // The loop waits for its own dive and return only: an order's busy mark does not hold it.
    bool attackRunning = false;
    engine::RoutineHandle loop;
};
