#pragma once

#include "enemies/BaseEnemy.h"

class MineRadar;

namespace engine {
class ParticleSystem;
}

// A mine: the ship coming near lights a one-second fuse, touching it or shooting it down sets it off
// at once. The blast hurts the ship within its radius and, for a spiked mine, throws five bullets at
// the ship. Whatever sets it off, it explodes once per spawn and counts as killed.
class CreepMine : public BaseEnemy {
public:
    engine::Ref<MineRadar> mineRadar;
    engine::Ref<engine::ParticleSystem> warning;
    float explodeAoe = 1.5f;
    bool spikedMine = false;
    // Set when the blast goes off; a mine that has exploded ignores every further hit and contact.
    bool exploded = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void TakeDamage(float damage) override;
    // Armed again: the radar on and no blast yet.
    void Init(const Enemy& enemy, const EnemySlot& enemySlot) override;

    // The explosion after the fuse.
    void TriggerMine();
    void MineExplode(bool immediately);

    static constexpr float kFuseTime = 1;
    static constexpr float kExplodeParkDelay = 1.5f;
    static constexpr int kSpikes = 5;
    static constexpr int kSpikeSpread = 6; // degrees either way
    static constexpr float kSpikeDamage = 10;

private:
    // The warning for the fuse's second, then the blast.
    engine::Routine Fuse();
    // Effect, spikes, the ship's hit within reach, and the mine's death as a kill.
    void Blast();
    void ThrowSpikes();

    engine::RoutineHandle fuse;
};
