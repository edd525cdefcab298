#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/object/Ref.h"

class MinibossBehavior;

// The body of a mini-boss: hit only through its behaviour's hit boxes (its own collider is off).
class MiniBoss : public BaseEnemy {
public:
    engine::Ref<MinibossBehavior> mobBehavior;

    void Awake() override;
    void Start() override;

    void SpawnMiniBoss();
    void StartSelfBehavior() override;
    // Only the analytics hook: the body's own death steps are the behaviour's.
    void Die(bool killed) override;
};
