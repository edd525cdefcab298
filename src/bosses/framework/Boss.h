#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

class MobBehavior;

// The body of a boss. It takes no hits itself (its own collider is off): the behaviour's hit boxes do.
class Boss : public BaseEnemy {
public:
    engine::Ref<MobBehavior> mobBehavior;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}
    void TakeDamage(float /*damage*/) override {}
    void OnBecameVisible() override { inScreen = true; }
    void OnBecameInvisible() override { inScreen = false; }

    void SpawnBoss();
    void StartSelfBehavior() override;
    // The fight's difficulty brought into the balance asset's boss range, in place.
    static float ClampBossDifficulty();

private:
    // Readied by the wave while the body was still switched off.
    bool spawnWhenOn_ = false;
    engine::Routine SpawnWhenOn();
};
