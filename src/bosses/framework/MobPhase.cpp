/*
 * Hides a phase's damage decorations and subtracts damage from its health, dividing by a share
 * that SetPhaseHealth must have set above zero.
 */
#include "bosses/framework/MobPhase.h"

void MobPhase::DisableAllDamagedPart() const {
    for (const DamagedPart& part : damagedParts)
        part.Hide();
}

float MobPhase::TakeDamage(float damage) {
    currentPhaseHealth -= damage;
    return currentPhaseHealth / phaseHealth;
}
