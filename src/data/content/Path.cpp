/*
 * Converts a named path to and from its JSON record; points keep their order, and are written with
 * PointArray instead of the PointText used for line-ups and obstacles.
 */
#include "data/content/Path.h"

#include <nlohmann/json.hpp>

Path::Path(const ContentNode& node)
    : name(ContentJson::Text(node, "n")), path(ContentJson::PointList(node, "pth")),
      ease(ContentJson::Int(node, "ea")), pathType(ContentJson::Int(node, "pt")) {}

ContentNode Path::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["n"] = name;
    ContentNode points = ContentNode::array();
    for (const auto& point : path)
        points.push_back(ContentJson::PointArray(point));
    node["pth"] = std::move(points);
    node["ea"] = ease;
    node["pt"] = pathType;
    return node;
}
