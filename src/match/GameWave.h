#pragma once

#include "core/MobBehaviorDifficult.h"
#include "data/content/BehaviorScript.h"
#include "data/content/BehaviorType.h"
#include "data/content/Difficult.h"
#include "data/content/Enemy.h"
#include "data/content/EnemySlot.h"
#include "data/content/WaveType.h"

#include <memory>
#include <string>
#include <vector>

// One prepared wave of a level. A value: copies share the lists and the two difficulty rows, so
// handing a wave to the wave engine copies no list; the engine replaces its own copy's behaviour row
// while the difficulty grows, which leaves the level's entry as it was built.
struct GameWave {
    // One private enemy record per occupied slot, in slot order; baseHP already carries the wave's
    // health factor.
    std::shared_ptr<std::vector<Enemy>> enemies = std::make_shared<std::vector<Enemy>>();
    // The formation's slots that received an enemy, each a copy with its own path.
    std::shared_ptr<std::vector<EnemySlot>> enemySlots = std::make_shared<std::vector<EnemySlot>>();
    std::shared_ptr<std::vector<BehaviorType>> behaviorTypes = std::make_shared<std::vector<BehaviorType>>();
    std::shared_ptr<Difficult> waveDifficult = std::make_shared<Difficult>();
    std::shared_ptr<MobBehaviorDifficult> mobDifficult = std::make_shared<MobBehaviorDifficult>();
    std::string formationName;
    float waveGold = 0;    // shared out among the wave's bodies at its start
    float hoarderGold = 0; // 0 when the wave has no hoarder
    WaveType waveType = WaveType::Formation;
    BehaviorScript behaviorScript = BehaviorScript::MixedBalance;
    bool swap = false;
    bool dropPowerUp = false; // powerUpName drops when this wave follows another
    std::string powerUpName;
    bool timeLimiting = false;
};
