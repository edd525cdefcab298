#pragma once

#include "data/content/ContentJson.h"
#include "data/content/LevelDropItem.h"
#include "data/content/LevelWave.h"

#include <vector>

// A campaign level of "levels.txt": its waves in play order, the pick-ups it can drop, its hoarders
// and its first-clear reward. Held by the registry and shared with the match.
class Level {
public:
    std::vector<LevelWave> levelWaves;
    int levelNumber = 0;
    std::vector<LevelDropItem> levelDropItems;
    int hoarderCount = 0;
    // A level made by the editor starts at 10; a stored level without "har" reads 0.
    int hoarderAppearRatePerWave = 10;
    int levelGold = 0;
    int levelReward = 0;

    Level() = default;
    explicit Level(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
