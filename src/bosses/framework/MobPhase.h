#pragma once

#include "bosses/framework/DamagedPart.h"

#include <string>
#include <vector>

// One phase of a boss fight: its share of the boss's health, the hit boxes that take damage in it.
struct MobPhase {
    float phaseHealthPercento = 0;
    std::vector<std::string> hitBoxNames;
    float invulnerableHitBoxDelay = 0;
    float currentPhaseHealth = 0;
    float phaseHealth = 0;
    std::vector<std::string> phaseGuns;
    std::vector<DamagedPart> damagedParts;

    void DisableAllDamagedPart() const;
    // Subtracts and returns the fraction left.
    float TakeDamage(float damage);
    bool IsPhaseOver() const { return currentPhaseHealth <= 0; }
    void SetPhaseHealth(float value) { currentPhaseHealth = phaseHealth = value; }
    float PhaseHealth() const { return phaseHealth; }
    void StartPhase() {}
};
