#pragma once

#include "data/content/ContentJson.h"
#include "data/content/FormationEnums.h"
#include "data/content/ObstacleNode.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// An obstacle group of a formation: its nodes, and the node pairs joined by a laser.
class ObstacleObject {
public:
    engine::Vector3 localPosition;
    std::vector<ObstacleNode> obstacleNodes;
    ObstacleType obstacleType = ObstacleType::Barrier;
    std::vector<std::string> pairNodes; // "id.id"
    float floatSpeed = 1;               // falling speed, units per second

    ObstacleObject() = default;
    explicit ObstacleObject(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
