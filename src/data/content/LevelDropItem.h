#pragma once

#include "data/content/ContentJson.h"

#include <string>

// A pick-up that killed enemies may drop in one level. A value: copied on every read.
struct LevelDropItem {
    std::string itemId;   // the DropItem row in GameData::dropItems
    std::string itemName; // object template name of the pick-up
    float dropRate = 0;   // the level's own weight, used when useCustom is set
    int maxItemPerLevel = 0;
    bool useCustom = false;

    LevelDropItem() = default;
    explicit LevelDropItem(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
