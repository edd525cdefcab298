#pragma once

#include "data/content/BehaviorScript.h"
#include "data/content/BehaviorType.h"
#include "data/content/ContentDictionary.h"
#include "data/content/ContentJson.h"
#include "data/content/WaveType.h"

#include <string>
#include <vector>

// One wave of a level: the formation it uses, the enemy put on each placeholder, its kind and its
// switches. A value: copied on every read.
struct LevelWave {
    std::string formationName;
    std::string waveName;
    std::vector<BehaviorType> waveBehaviors;
    BehaviorScript behaviorScript = BehaviorScript::MixedBalance;
    // Placeholder number -> enemy name; "Empty" leaves that placeholder's slots without an enemy.
    ContentDictionary<int, std::string> enemyBinds;
    bool swap = false;
    bool evolveEnemy = false;
    bool dropPowerUp = false;
    std::string powerUpName;
    int enemySetIndex = 0;
    WaveType waveType = WaveType::Formation;
    bool timeLimiting = false;

    LevelWave() = default;
    explicit LevelWave(const ContentNode& node);
    ContentNode ToJsonNode() const;

    // Reads [placeholder, enemy name] pairs; a repeated placeholder is a content error.
    static ContentDictionary<int, std::string> ReadBinds(const ContentNode& pairs);
    static ContentNode WriteBinds(const ContentDictionary<int, std::string>& binds);
};
