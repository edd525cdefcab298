#pragma once

#include "enemies/BaseEnemy.h"

class FastAsteroidManager;

// The enemy that stands for a fast-asteroid wave in the live list: no picture, nothing to hit. Once
// the wave engine has prepared it, it starts its manager at the next frame, and it leaves play when
// the manager's last volley has gone.
class FastAsteroidBaseEnemy : public BaseEnemy {
public:
    engine::Ref<FastAsteroidManager> fastAsteroidManager;
    bool isSetConfig = true;

    void Init(const Enemy& enemy, const EnemySlot& enemySlot) override;
    // Replaces the drift: the wave's stand-in never sinks out of a floating wave.
    void Update() override;
};
