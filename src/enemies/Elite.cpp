/*
 * Each override runs BaseEnemy's step first and then adds its own, so the elite's name and model
 * changes come last.
 */
#include "enemies/Elite.h"

void Elite::Awake() {
    BaseEnemy::Awake();
    ShiftModelAtRandom();
}

void Elite::Start() {
    BaseEnemy::Start();
    explodeEffectName = "EliteEnemiesExplode";
}

void Elite::OnDisable() {
    BaseEnemy::OnDisable();
    RestModel();
}

void Elite::OnBecameVisible() {
    BaseEnemy::OnBecameVisible();
    Bob(true, true);
}

void Elite::Die(bool killed) {
    BaseEnemy::Die(killed);
    ReportDeath(killed, "elite");
}
