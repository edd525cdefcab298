#pragma once

#include "bosses/framework/DamagedPart.h"

#include <string>
#include <vector>

class MiniBossHitBox;

// One phase of a mini-boss fight: its share of the body's health, split equally over its hit boxes;
// the phase ends when every one of them has broken.
struct MiniBossPhase {
    float phaseHealthPercento = 0;
    std::vector<std::string> hitBoxNames;
    float invulnerableHitBoxDelay = 0;
    int brokenPartCount = 0;
    std::vector<std::string> phaseGuns;
    std::vector<DamagedPart> damagedParts;
    // Summon settings, carried without effect.
    bool ableToSummonMob = false;
    std::string summonWaveId;
    std::vector<std::string> pathNames;

    void StartPhase() { brokenPartCount = 0; }
    // Counts a broken hit box; true once all of the phase's have broken.
    bool HitBoxBroken(const MiniBossHitBox* hitBox);
};
