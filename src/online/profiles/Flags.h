#pragma once

#include "engine/object/Component.h"

#include <string>
#include <vector>

// The flag set of the template "flags": one sprite per country, named by its lower-case code.
class Flags : public engine::Component {
public:
    std::vector<std::string> sprites;
};
