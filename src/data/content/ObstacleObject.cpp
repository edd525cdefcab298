/*
 * Converts an obstacle group to and from JSON, handing each child record to ObstacleNode and
 * keeping the order of the nodes.
 */
#include "data/content/ObstacleObject.h"

#include <nlohmann/json.hpp>

ObstacleObject::ObstacleObject(const ContentNode& node) {
    localPosition = ContentJson::Point(node, "lp");
    for (const auto& child : ContentJson::List(node, "on"))
        obstacleNodes.emplace_back(child);
    // Stored as the enumerator's number, so renumbering ObstacleType would change what existing
    // records mean.
    obstacleType = static_cast<ObstacleType>(ContentJson::Int(node, "ot"));
    for (const auto& pair : ContentJson::List(node, "pn"))
        pairNodes.push_back(ContentJson::AsText(pair));
    // A record without "fs" keeps the default speed of 1; ToJsonNode writes the key in every case.
    if (ContentJson::Has(node, "fs"))
        floatSpeed = ContentJson::Float(node, "fs");
}

ContentNode ObstacleObject::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["lp"] = ContentJson::PointText(localPosition, false);
    ContentNode nodes = ContentNode::array();
    for (const auto& child : obstacleNodes)
        nodes.push_back(child.ToJsonNode());
    node["on"] = std::move(nodes);
    node["ot"] = static_cast<int>(obstacleType);
    node["pn"] = pairNodes;
    node["fs"] = ContentJson::Real(floatSpeed);
    return node;
}
