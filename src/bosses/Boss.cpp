/*
 * Joins a boss body to the MobBehavior on the same object: Awake finds it, and spawning and
 * starting are passed on to it.
 */
#include "bosses/Boss.h"

#include "bosses/MobBehavior.h"
#include "data/GameData.h"
#include "match/GameController.h"

#include "engine/physics/BoxCollider2D.h"

void Boss::Awake() {
    BaseEnemy::Awake();
    if (boxCollider)
        boxCollider->setEnabled(false);
    mobBehavior = GetComponent<MobBehavior>();
}

void Boss::SpawnBoss() {
    if (mobBehavior)
        mobBehavior->SpawnBoss();
}

void Boss::StartSelfBehavior() {
    const float difficulty = ClampBossDifficulty();
    // Scaling and difficulty are set first, so that they are in place when StartBehavior runs.
    mobBehavior->SetBossScaling(GameData::Instance()->difficultScaling, difficulty);
    mobBehavior->StartBehavior();
    inScreen = true;
}

float Boss::ClampBossDifficulty() {
    GameController* match = GameController::Instance();
    if (!match)
        return 0;
    const DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    // A reference, so the clamped value is written back to the match: with limits of 1 and 5, a 7
    // becomes 5 for later readers too.
    float& d = match->bossDifficult;
    if (d < scaling.minBossDifficult)
        d = scaling.minBossDifficult;
    else if (d > scaling.maxBossDifficult)
        d = scaling.maxBossDifficult;
    return d;
}
