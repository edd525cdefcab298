#pragma once

#include "engine/object/Component.h"

#include <string>
#include <vector>

// A developer tool: opens the five main screens over the tab bar, one after the other. A screen whose
// class the game does not have yet is skipped with a log line.
class TestLayer : public engine::Component {
public:
    // The names of the screens opened, in order.
    std::vector<std::string> testLayer();
};
