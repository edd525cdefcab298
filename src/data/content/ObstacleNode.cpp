/*
 * Reads and writes one obstacle node, with the rotation and movement settings stored only when
 * their flag is on. Both directions test the same flags, so a setting moved into or out of a block
 * has to move in both.
 */
#include "data/content/ObstacleNode.h"

#include <nlohmann/json.hpp>

ObstacleNode::ObstacleNode(const ContentNode& node) {
    nodeId = ContentJson::Int(node, "ni");
    obstacleName = ContentJson::Text(node, "on");
    localPosition = ContentJson::Point(node, "lp");
    isRotate = ContentJson::FlagN(node, "r");
    // The flag must be read first. Without it the member defaults stay, so a node saved with
    // isRotate off and armCount 4 comes back with armCount 1.
    if (isRotate) {
        armCount = ContentJson::Int(node, "ac");
        startAngle = ContentJson::Float(node, "sa");
    }
    isMoving = ContentJson::FlagN(node, "m");
    if (isMoving) {
        looping = ContentJson::FlagN(node, "l");
        offset = ContentJson::Float(node, "os");
        // The direction is stored as a three-part point; only x and y are kept here, and
        // ToJsonNode widens it again.
        engine::Vector3 direction = ContentJson::Point(node, "md");
        moveDirection = {direction.x, direction.y};
        moveSpeed = ContentJson::Float(node, "ms");
    }
    autoDestroy = ContentJson::FlagN(node, "ad");
}

ContentNode ObstacleNode::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["ni"] = nodeId;
    node["on"] = obstacleName;
    node["lp"] = ContentJson::PointText(localPosition, false);
    node["r"] = ContentJson::FlagAsNumber(isRotate);
    if (isRotate) {
        node["ac"] = armCount;
        node["sa"] = ContentJson::Real(startAngle);
    }
    node["m"] = ContentJson::FlagAsNumber(isMoving);
    if (isMoving) {
        node["l"] = ContentJson::FlagAsNumber(looping);
        node["os"] = ContentJson::Real(offset);
        node["md"] = ContentJson::PointText(engine::Vector3(moveDirection), false);
        node["ms"] = ContentJson::Real(moveSpeed);
    }
    node["ad"] = ContentJson::FlagAsNumber(autoDestroy);
    return node;
}
