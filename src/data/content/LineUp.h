#pragma once

#include "data/content/ContentDictionary.h"
#include "data/content/ContentJson.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// A named line-up of start and end points for the formation editor ("customline.txt").
class LineUp {
public:
    std::string lineName;
    std::vector<std::string> pointNames;
    std::vector<engine::Vector3> startPos;
    std::vector<engine::Vector3> endPos;
    ContentDictionary<std::string, engine::Vector3> matrix;

    LineUp() = default;
    explicit LineUp(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
