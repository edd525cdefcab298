/*
 * Converts a line-up between its JSON record and the object; the constructor and ToJsonNode must
 * agree on the short keys, or a saved record loses data when read back.
 */
#include "data/content/LineUp.h"

#include <nlohmann/json.hpp>

LineUp::LineUp(const ContentNode& node) {
    lineName = ContentJson::Text(node, "n");
    for (const auto& name : ContentJson::List(node, "pn"))
        pointNames.push_back(ContentJson::AsText(name));
    startPos = ContentJson::PointList(node, "sp");
    endPos = ContentJson::PointList(node, "ep");
    matrix = ContentJson::NamedPoints(node, "mt");
}

ContentNode LineUp::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["n"] = lineName;
    node["pn"] = pointNames;
    // Created as an array, not a default null node, so that a line-up without start points is
    // written as [] rather than null.
    ContentNode starts = ContentNode::array();
    for (const auto& point : startPos)
        starts.push_back(ContentJson::PointText(point, false));
    node["sp"] = std::move(starts);
    ContentNode ends = ContentNode::array();
    for (const auto& point : endPos)
        ends.push_back(ContentJson::PointText(point, false));
    node["ep"] = std::move(ends);
    node["mt"] = ContentJson::NamedPointsNode(matrix, false);
    return node;
}
