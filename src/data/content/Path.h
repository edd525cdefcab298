#pragma once

#include "data/content/ContentJson.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

// A named point list of "paths.txt", followed by bosses, mini-bosses and group dives.
class Path {
public:
    std::string name;
    std::vector<engine::Vector3> path;
    int ease = 0;     // the editor's ease number
    int pathType = 0; // 0 straight segments, 1 Catmull-Rom

    Path() = default;
    explicit Path(const ContentNode& node);
    ContentNode ToJsonNode() const;
};
