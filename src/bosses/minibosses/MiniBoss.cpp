/*
 * Connects the body to the behaviour component on the same object, passing on the spawn and the
 * start of the fight. The body's collider is switched off on waking, and its death only publishes
 * an event.
 */
#include "bosses/minibosses/MiniBoss.h"

#include "bosses/framework/Boss.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/types/PlayEvents.h"

#include "engine/physics/BoxCollider2D.h"

void MiniBoss::Awake() {
    BaseEnemy::Awake();
    if (boxCollider)
        boxCollider->setEnabled(false);
}

void MiniBoss::Start() {
    BaseEnemy::Start();
    mobBehavior = GetComponent<MinibossBehavior>();
}

void MiniBoss::SpawnMiniBoss() {
    // The wave may spawn it before it has started.
    mobBehavior = GetComponent<MinibossBehavior>();
    mobBehavior->SpawnMiniBoss();
}

void MiniBoss::StartSelfBehavior() {
    const float difficulty = Boss::ClampBossDifficulty();
    // Scaling comes before the start, because StartBehavior launches the phase and its routines
    // would otherwise begin with unscaled values.
    mobBehavior->SetMiniBossScaling(GameData::Instance()->difficultScaling, difficulty);
    mobBehavior->StartBehavior();
    inScreen = true;
}

void MiniBoss::Die(bool /*killed*/) {
    EventDispatcher::Publish(EnemyDeath{"MiniBoss"});
}
