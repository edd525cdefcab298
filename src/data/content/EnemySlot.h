#pragma once

#include "data/content/ContentJson.h"
#include "data/content/FormationEnums.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// One slot of a formation: the placeholder that the wave fills, the entry path, delays and speeds.
// A value: copied on every read.
struct EnemySlot {
    int placeHolder = 0;
    // Point 0 is where the enemy is placed first; the last point is where its entry ends.
    std::vector<engine::Vector3> enemyPath;
    float spawnDelay = 0;
    float moveSpeed = 0;
    int pathType = 0;   // 0 straight segments, 1 Catmull-Rom
    std::string slotId; // grid cell "x.y", the key in Formation::matrix
    EntryType entryType = EntryType::None;
    std::string entryId = "-1"; // "carrier.group" for a CarrierEntry slot, "-1" for none
    int spawnCheckPointId = 0;
    float floatSpeed = 0;

    // A slot without a whole-number "ph" is a content error.
    static EnemySlot JsonToEnemySlot(const ContentNode& node);
    ContentNode GetJsonObject() const;
    // Every field of source, with a path list of its own.
    static EnemySlot Copy(const EnemySlot& source) { return source; }
};
