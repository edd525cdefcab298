#pragma once

#include "data/save/SaveJson.h"

#include <string>

// A feature unlock already shown to the player (state 1).
struct ProgressionCount {
    std::string progressionName;
    int state = 0;

    bool operator==(const ProgressionCount&) const = default;
};

void to_json(SaveJson::Json& json, const ProgressionCount& record);
void from_json(const SaveJson::Json& json, ProgressionCount& record);
