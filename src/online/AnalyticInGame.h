#pragma once

#include "data/content/WaveType.h"

#include <string_view>

// The analytics record of the level in play: the boosters it used. The kill hook counts nothing.
class AnalyticInGame {
public:
    bool booster_gunupgrade = false;
    bool booster_shield = false;
    bool booster_overload = false;

    void KillEnemy(std::string_view /*enemyName*/) {}
    // The match's hooks: a boss fight's length, a wave passed, a death and its wave, a death at a boss phase.
    void SetBossMiniBossDuration(WaveType /*waveType*/, float /*time*/) {}
    void PassWave() {}
    void Die(int /*wave*/) {}
    void DieAtBossPhase(int /*phase*/) {}
};
