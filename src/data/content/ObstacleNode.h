#pragma once

#include "data/content/ContentJson.h"

#include "engine/math/Vector.h"

#include <string>

// One node of an obstacle group: a barrier that may rotate its arms or move back and forth.
// A value: copied on every read.
struct ObstacleNode {
    int nodeId = 0;
    std::string obstacleName;      // object template of the node, such as "Barrier"
    engine::Vector3 localPosition; // relative to the group
    bool isRotate = false;
    int armCount = 1;
    float startAngle = 0; // degrees
    bool isMoving = false;
    engine::Vector2 moveDirection{1, 0};
    float offset = 2;
    bool looping = true;
    float moveSpeed = 1;
    bool autoDestroy = false; // does not hold up the end of the wave

    ObstacleNode() = default;
    explicit ObstacleNode(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
