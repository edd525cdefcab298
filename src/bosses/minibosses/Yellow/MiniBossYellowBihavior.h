#pragma once

#include "bosses/minibosses/MinibossBehavior.h"
#include "core/AnimationEventWait.h"

#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class BaseShot;
}

// The Yellow mini-boss: it swings and takes turns between an aimed spread from its middle gun and
// alternating volleys from its side guns; once its main hit box "HitBox" is down to half, bursts of
// shards that stick to the screen border join them. At most one attack fires at a time.
class MiniBossYellowBihavior : public MinibossBehavior {
public:
    engine::Ref<engine::BaseShot> attackGunMiddle;
    engine::Ref<engine::BaseShot> attackGunLeft;
    engine::Ref<engine::BaseShot> attackGunRight;
    engine::Ref<engine::BaseShot> attackGunShardLeft;
    engine::Ref<engine::BaseShot> attackGunShardRight;
    engine::Ref<engine::BaseShot> attackGunShardTop;
    bool attack1Shooting = false;
    bool attack2Shooting = false;
    bool inPhase1 = false;
    bool loopAttack = false;
    std::vector<engine::RoutineHandle> m_ListCoroutine;
    // The shard burst waits for the attack clip's event, or fires when the clip has had its time.
    AnimationEventWait shootAttack3{"ShootAttack3"};

    void Start() override;
    void StartBehavior() override;
    void StartNewPhase() override;
    void BossDie() override;
    void TakeDamage(float damage) override;

    engine::Routine Phase1();
    engine::Routine Phase2();
    engine::Routine Attack1(float coolDown, int waveNum, float timeBetweenWave, int bulletNum,
                            int betweenAngle);
    engine::Routine Attack2(float coolDown, int bulletNum, int turnShot);
    engine::Routine Attack3(float coolDown, int bulletNum);
    void StopAllCoroutine();
    void StopAll();
    // The animation event: fires the three shard guns, once per burst.
    void ShotAttack3();
    engine::Routine DeadAnimation();

private:
    void FireShards();
};
