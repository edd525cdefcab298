#pragma once

#include "data/content/ContentJson.h"
#include "data/content/FormationEnums.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// A carrier entry of a formation: what brings enemies in, where, and the groups it releases.
class Entry {
public:
    struct EntryGroup {
        float groupDelay = 0;      // seconds before the group
        float enemySpawnDelay = 0; // seconds between the group's enemies
    };

    CarrierEntry carrierEntryType = CarrierEntry::Portal;
    EntryLocation spawnLocationEnum = EntryLocation::TopRight;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 spawnPosition{0, 1, 0}; // used instead of spawnLocationEnum when useCustomPosition
    bool useCustomPosition = false;
    float spawnDelay = 0;
    float flySpeed = 0;
    std::vector<EntryGroup> entryGroups;
    std::string spawnCheckPointId; // a whole number in Floating waves, "-1" for none

    Entry() = default;
    explicit Entry(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
