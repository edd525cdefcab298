/*
 * Init raises a flag that the first Update after it lowers, handing the manager the match's meteor
 * seed, or 0 without a match, so each spawn starts the volleys once.
 */
#include "enemies/hazards/FastAsteroidBaseEnemy.h"

#include "enemies/hazards/FastAsteroidManager.h"

#include "arena/MatchFace.h"

void FastAsteroidBaseEnemy::Init(const Enemy& enemy, const EnemySlot& enemySlot) {
    BaseEnemy::Init(enemy, enemySlot);
    isSetConfig = true;
}

void FastAsteroidBaseEnemy::Update() {
    if (!isSetConfig)
        return;
    isSetConfig = false;
    if (FastAsteroidManager* manager = fastAsteroidManager.get()) {
        MatchFace* match = MatchFace::Current();
        manager->SetConfig(match ? match->MeteorSeed() : 0);
    }
}
