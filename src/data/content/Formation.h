#pragma once

#include "data/content/ContentDictionary.h"
#include "data/content/ContentJson.h"
#include "data/content/EnemySlot.h"
#include "data/content/Entry.h"
#include "data/content/FormationEnums.h"
#include "data/content/ObstacleObject.h"
#include "data/content/WaveType.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// The shape of one wave in "formations.txt": slots with their entry paths, the grid, carrier entries,
// obstacle groups and how the formation moves once formed. Held by the registry and shared with the
// match.
class Formation {
public:
    std::vector<EnemySlot> enemyList;
    float formationSpeed = 0;
    bool looping = false;
    int columnCount = 0;
    int rowCount = 0;
    float spacingX = 0;
    std::string formationName;
    WaveType waveType = WaveType::Formation;
    FormationType formationType = FormationType::Formation;
    FormationMovement fMovement = FormationMovement::Idle;
    bool inTesting = false;
    ContentDictionary<std::string, engine::Vector3> matrix; // grid cell name -> position
    std::vector<ObstacleObject> obstacleObjects;
    std::vector<Entry> carrierEntries;
    std::vector<float> spawnCheckPoints; // Floating formations only

    Formation() = default;
    explicit Formation(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
