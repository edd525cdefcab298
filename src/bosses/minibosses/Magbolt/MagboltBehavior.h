#pragma once

#include "bosses/minibosses/MinibossBehavior.h"

#include "engine/object/Ref.h"

#include <array>
#include <string>
#include <vector>

class MagboltStone;

// The Magbolt: it swings and bobs while a ring of stones turns about it. Each stone shows up, waits
// in the ready list and is spent by one of three attacks (an aimed shot, an aimed spread, and from
// half of "HitBox" on a circle of bullets); spent stones come back one at a time.
class MagboltBehavior : public MinibossBehavior {
public:
    engine::Ref<engine::Transform> stoneSpawnPoint;
    engine::Ref<engine::Transform> stoneContainer;
    float spawnStoneCoolDown = 0.5f;
    // Stage 1 and stage 2 cool-downs; the template's until the scaling row sets them.
    std::array<float, 2> attack1CoolDowns{4, 4};
    std::array<float, 2> attack2CoolDowns{4, 4};
    std::array<float, 2> attack3CoolDowns{4, 4};
    float attack1CoolDown = 4, attack2CoolDown = 4, attack3CoolDown = 4;
    std::string magboltStoneName = "MagboltStone";
    bool inPhase1 = false;
    std::vector<engine::Ref<MagboltStone>> stones;
    std::vector<engine::Ref<MagboltStone>> readyStones;
    float stoneRotateSpeed = 0;
    int stoneCount = 3;
    float attack1BulletAccel = 10;
    float attack2BulletAccel = 2;
    float attack3BulletAccel = -6;

    static constexpr float kRingRadius = 2;
    static constexpr float kRingTurn = 100; // degrees per second

    void Start() override;
    void FixedUpdate() override;
    void SetMiniBossScaling(const DifficultScaling& difficultScaling, float myDifficult) override;
    void StartBehavior() override;
    void StartNewPhase() override;
    void BossDie() override;
    void TakeDamage(float damage) override;

    engine::Routine Phase1();
    engine::Routine SpawnStone();
    engine::Routine Attack1();
    engine::Routine Attack2();
    engine::Routine Attack3();
    engine::Routine DeadAnimation();

private:
    // The loop the three attacks share: the oldest ready stone spent by `fire`, then the cool-down
    // in force.
    engine::Routine AttackLoop(void (MagboltStone::*fire)(float), const float& accel, const float& coolDown);
};
