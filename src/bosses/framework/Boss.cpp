#include "bosses/framework/Boss.h"

#include "arena/MatchFace.h"
#include "bosses/framework/MobBehavior.h"
#include "data/GameData.h"

#include "engine/physics/BoxCollider2D.h"

void Boss::Awake() {
    BaseEnemy::Awake();
    if (boxCollider)
        boxCollider->setEnabled(false);
    mobBehavior = GetComponent<MobBehavior>();
}

void Boss::OnEnable() {
    if (!spawnWhenOn_)
        return;
    spawnWhenOn_ = false;
    StartRoutine(SpawnWhenOn());
}

void Boss::SpawnBoss() {
    if (!mobBehavior)
        return;
    mobBehavior->SpawnBoss();
    // The wave readies its boss as the wave starts, but switches the body on only after the slot's
    // delay, and switching it on restarts its animator from the default state: the entry clip just
    // started would be lost. So the body is readied once more when it is on, and the entry clip is
    // what plays as it flies in.
    spawnWhenOn_ = !gameObject()->activeInHierarchy();
}

engine::Routine Boss::SpawnWhenOn() {
    // The animator sits on a child, which is switched on after this body.
    co_await engine::WaitForEndOfFrame();
    if (mobBehavior)
        mobBehavior->SpawnBoss();
}

void Boss::StartSelfBehavior() {
    const float difficulty = ClampBossDifficulty();
    mobBehavior->SetBossScaling(GameData::Instance()->difficultScaling, difficulty);
    mobBehavior->StartBehavior();
    inScreen = true;
}

float Boss::ClampBossDifficulty() {
    MatchFace* match = MatchFace::Current();
    if (!match)
        return 0;
    const DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    float d = match->BossDifficult();
    if (d < scaling.minBossDifficult)
        d = scaling.minBossDifficult;
    else if (d > scaling.maxBossDifficult)
        d = scaling.maxBossDifficult;
    match->BossDifficult(d);
    return d;
}
