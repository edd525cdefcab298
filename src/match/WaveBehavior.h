#pragma once

#include "core/MobBehaviorDifficult.h"
#include "data/content/BehaviorScript.h"
#include "data/content/BehaviorType.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

class DifficultScaling;

// The base of the per-wave behaviours that the wave engine keeps on its own object: while it plays it
// wakes whenever its cool-down has run out and orders some of the live enemies to act.
class WaveBehavior : public engine::Component {
public:
    float coolDown = 0; // seconds left until the next Action
    bool playingWaveBehavior = false;

    void OnDestroy() override { playingWaveBehavior = false; }

    // Starts the timing loop unless it runs; its first step runs at once.
    virtual void StartWaveBehavior();
    // Ends the timing loop and every routine of the component.
    virtual void StopWaveBehavior();
    virtual void Action() {}
    virtual void SetSkillRate(const MobBehaviorDifficult& /*difficult*/,
                              const DifficultScaling& /*diffScaling*/, BehaviorScript /*behaviorScript*/) {}

    // A new wave is being set up (the dive behaviour forgets its dive kinds here).
    virtual void PrepareForWave() {}
    // An entry of the wave's behaviour list that this component serves (a dive kind, aimed shots).
    virtual void NameInWave(BehaviorType /*entry*/) {}

private:
    engine::Routine ActionUpdate();
};
