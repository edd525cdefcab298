#pragma once

#include "bosses/Golem/HellShooter.h"

#include "engine/loop/Routine.h"
#include "engine/shots/BaseShot.h"

#include <vector>

// A shot that owns child shots and fires one of them at a time, always the one fired least so far
// (ties to the earliest in the list), at once or after a warning line down the screen that shrinks
// away. It stands among a boss's guns like any other shot, but fires through Shoot, not Shot.
class GroupShooter : public engine::BaseShot {
public:
    std::vector<engine::Ref<engine::BaseShot>> childsShooter;
    // One per child, in list order, made when the group starts.
    std::vector<HellShooter> hellShooters;
    float warningWidth = 0.35f;

    // How long a warning line takes to shrink away before its child fires.
    static constexpr float kWarningTime = 1.5f;

    void Start() override;
    // A group fires through Shoot: the pattern call fires nothing.
    void Shot() override {}
    // No child is waiting out a warning.
    bool isDoneShooting() const;
    // Fires the least-fired child that is not waiting out a warning, at once or warned; counted at once.
    void Shoot(bool hasWarning);
    engine::Routine ShootWithWarning(size_t index);

protected:
    int LineCount() const override { return 0; }
    void FireLine(const Line& /*line*/) override {}
};
