#pragma once

#include "enemies/EnemyBehavior.h"

#include "engine/loop/Routine.h"

#include <array>

class Stalker;

// The stalk behaviour: on the wave's order the enemy leaves its formation and lunges at the ship in
// two segments, speeding up and then slowing down, and stays where the lunge ends.
class Stalk : public EnemyBehavior {
public:
    // The lowest and highest acceleration of a lunge (units per second²). A stalking creep starts
    // with its template's pair; the wave's stalk behaviour replaces it.
    std::array<float, 2> accels{0, 0};
    bool stalking = false;
    engine::Ref<Stalker> stalker;

    bool isFree() const override { return !stalking; }
    void Start() override;
    void OnEnable() override;
    void Action(ActionArgs args) override;
    void SpecialAction(ActionArgs args) override { EnemyBehavior::SpecialAction(args); }

    // Takes a pair only when both ends are above 0 and in order: a zero acceleration would never end
    // a lunge's first segment.
    bool SetAccels(std::array<float, 2> pair);
    // Half the distance to the ship, within 2.5 to 4.5 units.
    static float Reach(float distanceToShip);
    // The time of a segment of that length covered from rest at that acceleration.
    static float SegmentTime(float length, float accel);

    static constexpr float kMinReach = 2.5f;
    static constexpr float kMaxReach = 4.5f;
    static constexpr float kSecondSegmentExtraAccel = 3;
    static constexpr float kTurnDegreesPerSecond = 360;
    static constexpr float kAnimLead = 0.2f;

private:
    void TakeTemplatePair();
    engine::Routine Lunge();
};
