#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>

class MobBehavior;
class MinibossBehavior;

// The stun between boss phases and the boss and mini-boss deaths, written once: what a boss varies is
// a setting here, so the boss behaviours start these instead of writing their own.
namespace BossSequences {

struct StunSettings {
    float stunTime = 1;    // how long the stun animation is held
    float idleWait = 0.5f; // after it, before the boss moves again
    int animIndex = 0;
};

struct BossDeathSettings {
    // Waited for before anything else (a boss that first finishes a move); none when empty.
    std::function<bool()> waitFirst;
    float firstShake = 4.4f;
    float firstShakeAmount = 0.1f;
    float soundWait = 0.55f;  // from the first explosion to the death sound
    float secondWait = 3.85f; // from the sound to the second explosion and the gold
    float secondShake = 1;
    float secondShakeAmount = 0.2f;
    // Where the body waits, out of sight, for the second explosion to end.
    engine::Vector3 parkedAt{0, 15, 0};
};

struct MiniBossDeathSettings {
    // Stops the swing and the bob first (the bosses whose tweens are not killed before).
    bool stopMoving = true;
    float firstShake = 1; // 0: none
    float firstShakeAmount = 0.1f;
    float secondWait = 2.5f;
    // Run just before the body is removed.
    std::function<void()> beforeRemove;
};

// The new phase's hit boxes block shots without taking damage while the boss is stunned.
engine::Routine Stun(MobBehavior& boss, StunSettings settings);
// Two explosions about 4.4 s apart, the gold where the body stood, then the body parked.
engine::Routine BossDeath(MobBehavior& boss, BossDeathSettings settings);
// Two explosions 2.5 s apart, the gold, then the body parked.
engine::Routine MiniBossDeath(MinibossBehavior& miniBoss, MiniBossDeathSettings settings);

} // namespace BossSequences
